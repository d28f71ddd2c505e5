/*
 * Turns a compiler's type name into the short readable name that AManager gives to the objects it
 * makes.
 */
#include "framework/core/AManager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Tamblo::Detail
{

std::string ShortTypeName(const std::type_info& InType)
{
    int Status = 0;
    // The demangler returns memory from malloc, so it must be released with free, not delete. If
    // it fails, the raw name is used.
    const std::unique_ptr<char, decltype(&std::free)> Demangled(
        abi::__cxa_demangle(InType.name(), nullptr, nullptr, &Status), &std::free);
    const std::string Full = Status == 0 && Demangled ? Demangled.get() : InType.name();
    // The last "::" before any template arguments ends the namespaces.
    const std::size_t Colons = Full.rfind("::", Full.find('<'));
    // Searching back from the first "<" leaves arguments whole: A::Pool<B::Item> gives
    // Pool<B::Item>.
    return Colons == std::string::npos ? Full : Full.substr(Colons + 2);
}

} // namespace Tamblo::Detail
