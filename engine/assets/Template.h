#pragma once
// An object template: a tree of objects with their components and fields, as read from a content file, with
// every template it extends merged in. Templates are made by the catalogue, shared and never changed; the
// catalogue instantiates them (docs/CONTENT.md has the format).

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Engine
{
namespace Detail
{
struct TemplateNode;
}

class Template
{
public:
    Template(std::string InAddress, std::unique_ptr<Detail::TemplateNode> InRoot);
    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    const std::string& Address() const { return TemplateAddress; }
    /// The name of the root object, which every instance takes.
    const std::string& Name() const;
    /// Whether the root object is active once instantiated.
    bool IsActive() const;

    /// The root object carries a component of type T.
    template <class T>
    bool RootHas() const
    {
        return RootHas(typeid(T));
    }
    bool RootHas(const std::type_info& InType) const;

    const Detail::TemplateNode& Root() const { return *RootNode; }

private:
    std::string TemplateAddress;
    std::unique_ptr<Detail::TemplateNode> RootNode;
};

} // namespace Engine
