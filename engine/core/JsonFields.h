/*
 * Converts values to JSON and back through one codec per type, chosen at compile time. Containers
 * and described types call WriteJson and ReadJson again for their parts, so a record is walked
 * recursively. One JsonReader goes along with a whole read and gathers the current path, the
 * errors and the deferred references. A codec that returns false has recorded an error, while true
 * says nothing yet about references: these are settled when the caller runs ResolveAll, after
 * which Ok tells the outcome.
 */
#pragma once
// Field lists, and the JSON codecs that read and write them. A type lists its fields once, in
//     static void Describe(Engine::Fields<T>& InFields);
// and that one list serves saving, loading and checking:
// - Writing gives the fields in listed order; read-only properties are written too.
// - Reading matches members by name and leaves missing ones as they are. In strict mode (content files) an
//   unknown member, a wrong type or a dangling reference is an error naming the file and the path in it;
//   in lenient mode (saved records) unknown and read-only members are ignored and a wrong type fails the read.
// - References to objects in a template are written as paths and resolved once the whole tree exists.
// Include this only in .cpp files: it pulls in the whole JSON library.

#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/scene/Object.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine
{

/// Finds the object that a path in a content file names, once the tree that holds it exists.
class ReferenceResolver
{
public:
    virtual ~ReferenceResolver() = default;
    // A null result makes the Ref codec report the path as an error.
    virtual Object* ResolveObject(std::string_view InPath) = 0;
};

/// The state of one read: where it is, what went wrong, and the references still to resolve.
class JsonReader
{
public:
    explicit JsonReader(std::string InFile = {}, bool bInStrict = false) : File(std::move(InFile)), bStrict(bInStrict)
    {
    }

    bool IsStrict() const { return bStrict; }
    bool Ok() const { return Errors.empty(); }
    const std::vector<std::string>& ErrorList() const { return Errors; }
    /// The first error, or the empty text.
    std::string FirstError() const { return Errors.empty() ? std::string() : Errors.front(); }

    void Error(std::string_view InMessage)
    {
        // Gives messages such as "units.json: /items/2: unknown field"; a reader without a file
        // name shows "<text>" in its place.
        Errors.push_back(fmt::format("{}: {}: {}", File.empty() ? "<text>" : File, Where(), InMessage));
    }
    // The result starts with a slash even at the root, and ResolveAll relies on that when it cuts
    // off the first character.
    std::string Where() const
    {
        std::string Path;
        for (const std::string& Step : Steps)
            Path += "/" + Step;
        return Path.empty() ? "/" : Path;
    }

    // Holds one step of the path for as long as it lives, so an early return also leaves Steps as
    // it was. Scopes must end in the reverse order of their creation, since the destructor removes
    // whatever step is last.
    class Scope
    {
    public:
        Scope(JsonReader& InReader, std::string InStep) : Reader(InReader)
        {
            Reader.Steps.push_back(std::move(InStep));
        }
        ~Scope() { Reader.Steps.pop_back(); }
        // A copy would remove a step a second time.
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        JsonReader& Reader;
    };
    // Keep the result in a named variable: a discarded one ends at once and takes its step with
    // it. The return needs no copy, because the object is built in place at the caller.
    Scope Enter(std::string_view InStep) { return Scope(*this, std::string(InStep)); }
    Scope Enter(std::size_t InIndex) { return Scope(*this, std::to_string(InIndex)); }

    /// A reference to resolve once the tree exists; it reports its own errors.
    void Defer(std::function<void(ReferenceResolver&, JsonReader&)> InFixup)
    {
        // The path is stored as text now, because the scopes that form it have ended by the time
        // the fixup runs. Whatever InFixup captures must still be valid then.
        Fixups.push_back({Where(), std::move(InFixup)});
    }
    /// Resolves every deferred reference against InResolver.
    void ResolveAll(ReferenceResolver& InResolver)
    {
        // Moved out first, so that a fixup which calls Defer adds to a fresh list instead of
        // growing the one being walked. Such additions wait for another call of ResolveAll.
        auto Pending = std::move(Fixups);
        Fixups.clear();
        for (auto& [Where, Fixup] : Pending)
        {
            const std::vector<std::string> Saved = std::move(Steps);
            // The stored path becomes a single step without its leading slash, which Where puts
            // back: "/a/b" is entered as "a/b" and reported as "/a/b" again.
            Steps = {Where.substr(1)};
            Fixup(InResolver, *this);
            Steps = Saved;
        }
    }

private:
    std::string File;
    // Consulted by Fields::Read for unknown members; a wrong type is an error in both modes.
    bool bStrict;
    std::vector<std::string> Steps;
    std::vector<std::string> Errors;
    std::vector<std::pair<std::string, std::function<void(ReferenceResolver&, JsonReader&)>>> Fixups;
};

template <class T>
class Fields;

// True for a type whose Describe accepts the type's own Fields. A Describe inherited from a base
// and written for Fields<Base> does not count, since the two Fields types are unrelated.
template <class T>
concept Described = requires(Fields<T>& InFields)
{
    T::Describe(InFields);
};

// Declared ahead of Fields because Inherit needs the list of the base type.
template <class T>
const Fields<T>& FieldsOf();

/// How one type of value becomes JSON and back. Specialised below for every kind of field.
template <class V, class Enable = void>
struct JsonCodec;

template <class V>
void WriteJson(const V& InValue, Json& OutJson)
{
    JsonCodec<V>::Write(InValue, OutJson);
}

// On false, InReader has at least one error more and OutValue may be partly filled, depending on
// the codec.
template <class V>
bool ReadJson(const Json& InJson, V& OutValue, JsonReader& InReader)
{
    return JsonCodec<V>::Read(InJson, OutValue, InReader);
}

namespace Detail
{
inline const char* JsonTypeName(const Json& InJson)
{
    return InJson.type_name();
}
// Returns false in all cases, so that a codec can report and leave in one statement.
inline bool WrongType(const Json& InJson, JsonReader& InReader, std::string_view InExpected)
{
    InReader.Error(fmt::format("expected {}, found {}", InExpected, JsonTypeName(InJson)));
    return false;
}
} // namespace Detail

template <class T>
class Fields
{
public:
    // The functions hide the member's type, so that members of different types fit into one list.
    // Read is empty for a read-only property.
    struct Field
    {
        std::string Name;
        bool bReadOnly = false;
        std::function<void(const T&, Json&)> Write;
        std::function<bool(T&, const Json&, JsonReader&)> Read;
    };

    /// A field read and written through a member.
    template <class V>
    Fields& Add(std::string_view InName, V T::*InMember)
    {
        Field F;
        F.Name = std::string(InName);
        // The functions capture just the member pointer and reach V's codec when they are called.
        // A type can therefore hold a vector of its own type without needing its field list while
        // that list is being built.
        F.Write = [InMember](const T& InOwner, Json& OutJson) { WriteJson(InOwner.*InMember, OutJson); };
        F.Read = [InMember](T& InOwner, const Json& InJson, JsonReader& InReader)
        { return ReadJson(InJson, InOwner.*InMember, InReader); };
        List.push_back(std::move(F));
        return *this;
    }

    /// A read-only property: written with the rest, ignored when read.
    template <class V>
    Fields& AddReadOnly(std::string_view InName, V (T::*InGetter)() const)
    {
        Field F;
        F.Name = std::string(InName);
        F.bReadOnly = true;
        F.Write = [InGetter](const T& InOwner, Json& OutJson) { WriteJson((InOwner.*InGetter)(), OutJson); };
        // Read is left empty, and both Inherit and the reading loop test for that.
        List.push_back(std::move(F));
        return *this;
    }

    /// The fields of a base type, in front of the ones that follow.
    template <class Base>
    requires std::is_base_of_v<Base, T> Fields& Inherit()
    {
        // Builds the base's list if this is its first use. Fields keep the order of the calls, so
        // Inherit has to come before Add for the base's fields to be in front.
        for (const auto& BaseField : FieldsOf<Base>().All())
        {
            Field F;
            F.Name = BaseField.Name;
            F.bReadOnly = BaseField.bReadOnly;
            // Copied so that the lambda owns its function. The call works on a derived object
            // because a T converts to a reference to its base.
            auto BaseWrite = BaseField.Write;
            F.Write = [BaseWrite](const T& InOwner, Json& OutJson) { BaseWrite(InOwner, OutJson); };
            // Wrapping an empty function would give one that looks usable but throws when called,
            // so a read-only field must stay without Read.
            if (BaseField.Read)
            {
                auto BaseRead = BaseField.Read;
                F.Read = [BaseRead](T& InOwner, const Json& InJson, JsonReader& InReader)
                { return BaseRead(InOwner, InJson, InReader); };
            }
            List.push_back(std::move(F));
        }
        return *this;
    }

    const std::vector<Field>& All() const { return List; }

    // The first of two equal names wins. A name should therefore be listed once: on writing, the
    // later field would overwrite the earlier one's member, while reading would reach only the
    // earlier one.
    const Field* Find(std::string_view InName) const
    {
        for (const Field& F : List)
            if (F.Name == InName)
                return &F;
        return nullptr;
    }

    void Write(const T& InOwner, Json& OutJson) const
    {
        // Makes a type without fields give {} and not null.
        OutJson = Json::object();
        for (const Field& F : List)
            F.Write(InOwner, OutJson[F.Name]);
    }

    bool Read(T& InOwner, const Json& InJson, JsonReader& InReader) const
    {
        if (!InJson.is_object())
            return Detail::WrongType(InJson, InReader, "an object");
        bool bOk = true;
        // Walks the members of the JSON and not the field list, so a field that is missing there
        // is never visited and keeps its value.
        for (auto It = InJson.begin(); It != InJson.end(); ++It)
        {
            // Entered before the lookup, so that the path in "unknown field" includes the unknown
            // name itself.
            auto Scope = InReader.Enter(It.key());
            const Field* F = Find(It.key());
            if (!F)
            {
                if (InReader.IsStrict())
                {
                    InReader.Error("unknown field");
                    bOk = false;
                }
                continue;
            }
            // Skipped before its value is looked at, so a read-only member may hold any type, in
            // strict mode too.
            if (F->bReadOnly || !F->Read)
                continue;
            // Unlike &&, this still calls Read after an earlier failure, so one pass collects the
            // errors of all members.
            bOk &= F->Read(InOwner, It.value(), InReader);
        }
        return bOk;
    }

private:
    std::vector<Field> List;
};

template <class T>
const Fields<T>& FieldsOf()
{
    // Describe runs once per type, at the first use. The language guards this initialisation when
    // several threads arrive together, and callers get the list as const.
    static const Fields<T> Instance = []
    {
        Fields<T> Made;
        T::Describe(Made);
        return Made;
    }();
    return Instance;
}

// Codecs.

template <>
struct JsonCodec<bool>
{
    static void Write(bool InValue, Json& OutJson) { OutJson = InValue; }
    static bool Read(const Json& InJson, bool& OutValue, JsonReader& InReader)
    {
        // Numbers and texts are refused, also 0, 1 and "true".
        if (!InJson.is_boolean())
            return Detail::WrongType(InJson, InReader, "true or false");
        OutValue = InJson.get<bool>();
        return true;
    }
};

template <class V>
struct JsonCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>>
{
    static void Write(V InValue, Json& OutJson)
    {
        if constexpr (std::is_signed_v<V>)
            OutJson = static_cast<std::int64_t>(InValue);
        else
            OutJson = static_cast<std::uint64_t>(InValue);
    }
    static bool Read(const Json& InJson, V& OutValue, JsonReader& InReader)
    {
        // One wide type takes signed, unsigned and whole float values, so a single range check
        // serves them all. A float must have no fraction: 3.0 is read as 3, while 3.5 is a wrong
        // type.
        long double Value = 0;
        // is_number_integer is true for unsigned numbers too, which is how the parser stores
        // integers without a minus sign. They go to the next branch, since a large one would not
        // fit std::int64_t.
        if (InJson.is_number_integer() && !InJson.is_number_unsigned())
            Value = static_cast<long double>(InJson.get<std::int64_t>());
        else if (InJson.is_number_unsigned())
            Value = static_cast<long double>(InJson.get<std::uint64_t>());
        else if (InJson.is_number_float() && std::floor(InJson.get<float>()) == InJson.get<float>())
            Value = static_cast<long double>(InJson.get<float>());
        else
            return Detail::WrongType(InJson, InReader, "an integer");
        // Tested before the cast, which would otherwise wrap: 300 for a std::uint8_t or -1 for an
        // unsigned type is an error, and OutValue stays as it was.
        if (Value < static_cast<long double>(std::numeric_limits<V>::min()) ||
            Value > static_cast<long double>(std::numeric_limits<V>::max()))
        {
            InReader.Error("integer out of range");
            return false;
        }
        OutValue = static_cast<V>(Value);
        return true;
    }
};

template <class V>
struct JsonCodec<V, std::enable_if_t<std::is_floating_point_v<V>>>
{
    // Json stores its numbers as float, so a double field is narrowed here and comes back with
    // float precision.
    static void Write(V InValue, Json& OutJson) { OutJson = static_cast<float>(InValue); }
    static bool Read(const Json& InJson, V& OutValue, JsonReader& InReader)
    {
        // Integers pass as well: 2 is read like 2.0.
        if (!InJson.is_number())
            return Detail::WrongType(InJson, InReader, "a number");
        OutValue = static_cast<V>(InJson.get<double>());
        return true;
    }
};

template <class V>
struct JsonCodec<V, std::enable_if_t<std::is_enum_v<V>>>
{
    using Under = std::underlying_type_t<V>;
    // Stored as a number: EDateTimeKind::Utc becomes 1. Enumerators can be renamed without
    // touching saved records, but renumbering them changes what those records mean.
    static void Write(V InValue, Json& OutJson) { JsonCodec<Under>::Write(static_cast<Under>(InValue), OutJson); }
    static bool Read(const Json& InJson, V& OutValue, JsonReader& InReader)
    {
        Under Raw{};
        if (!JsonCodec<Under>::Read(InJson, Raw, InReader))
            return false;
        // Only the range of the underlying type has been checked, so a number that matches no
        // enumerator is accepted too.
        OutValue = static_cast<V>(Raw);
        return true;
    }
};

template <>
struct JsonCodec<std::string>
{
    static void Write(const std::string& InValue, Json& OutJson) { OutJson = InValue; }
    static bool Read(const Json& InJson, std::string& OutValue, JsonReader& InReader)
    {
        // Null reads as the empty text, without an error in either mode.
        if (InJson.is_null())
        {
            OutValue.clear();
            return true;
        }
        if (!InJson.is_string())
            return Detail::WrongType(InJson, InReader, "a text");
        OutValue = InJson.get<std::string>();
        return true;
    }
};

namespace Detail
{
// An array must give all components in order, while an object may leave some out, and these keep
// their values. Other member names are ignored, in strict mode too. After an error the components
// before the bad one are already set. InNames needs at least InCount entries.
template <class Vec>
bool ReadFloatVector(const Json& InJson, Vec& OutValue, JsonReader& InReader, const char* const* InNames, int InCount)
{
    if (InJson.is_array())
    {
        if (static_cast<int>(InJson.size()) != InCount)
        {
            InReader.Error(fmt::format("expected {} numbers", InCount));
            return false;
        }
        for (int I = 0; I < InCount; ++I)
        {
            if (!InJson[I].is_number())
                return WrongType(InJson[I], InReader, "a number");
            OutValue[I] = InJson[I].template get<float>();
        }
        return true;
    }
    if (!InJson.is_object())
        return WrongType(InJson, InReader, "an object or an array");
    for (int I = 0; I < InCount; ++I)
        if (auto It = InJson.find(InNames[I]); It != InJson.end())
        {
            if (!It->is_number())
                return WrongType(*It, InReader, "a number");
            OutValue[I] = It->template get<float>();
        }
    return true;
}
// Four names, so the vector codecs serve up to four components.
inline const char* const AxisNames[] = {"x", "y", "z", "w"};
} // namespace Detail

template <int N>
struct JsonCodec<glm::vec<N, float, glm::defaultp>>
{
    using Vec = glm::vec<N, float, glm::defaultp>;
    static void Write(const Vec& InValue, Json& OutJson)
    {
        OutJson = Json::object();
        for (int I = 0; I < N; ++I)
            OutJson[Detail::AxisNames[I]] = InValue[I];
    }
    static bool Read(const Json& InJson, Vec& OutValue, JsonReader& InReader)
    {
        return Detail::ReadFloatVector(InJson, OutValue, InReader, Detail::AxisNames, N);
    }
};

/// Dates are ISO 8601 texts that keep their kind.
template <>
struct JsonCodec<DateTime>
{
    static void Write(const DateTime& InValue, Json& OutJson) { OutJson = InValue.ToIsoText(); }
    static bool Read(const Json& InJson, DateTime& OutValue, JsonReader& InReader)
    {
        if (!InJson.is_string())
            return Detail::WrongType(InJson, InReader, "a date text");
        // A text with an offset comes back in the device's zone. The moment is the same, but
        // writing the date again can give a different text.
        const std::optional<DateTime> Parsed = DateTime::ParseIsoText(InJson.get<std::string>());
        if (!Parsed)
        {
            InReader.Error("not an ISO 8601 date");
            return false;
        }
        OutValue = *Parsed;
        return true;
    }
};

/// Integer grid vectors: a 2D one also writes its read-only length, "magnitude".
template <int N>
struct JsonCodec<glm::vec<N, int, glm::defaultp>>
{
    using Vec = glm::vec<N, int, glm::defaultp>;
    static void Write(const Vec& InValue, Json& OutJson)
    {
        OutJson = Json::object();
        for (int I = 0; I < N; ++I)
            OutJson[Detail::AxisNames[I]] = InValue[I];
        // The vector (3, 4) is written with x 3, y 4 and magnitude 5.0.
        if constexpr (N == 2)
            OutJson["magnitude"] = glm::length(glm::vec2(InValue));
    }
    static bool Read(const Json& InJson, Vec& OutValue, JsonReader& InReader)
    {
        if (!InJson.is_object())
            return Detail::WrongType(InJson, InReader, "an object");
        // Looks up the axis names only, so "magnitude" and other extra members raise no error,
        // even in strict mode. A missing axis keeps its value.
        for (int I = 0; I < N; ++I)
            if (auto It = InJson.find(Detail::AxisNames[I]); It != InJson.end())
            {
                auto Scope = InReader.Enter(Detail::AxisNames[I]);
                if (!JsonCodec<int>::Read(*It, OutValue[I], InReader))
                    return false;
            }
        return true;
    }
};

template <class V>
struct JsonCodec<std::vector<V>>
{
    static void Write(const std::vector<V>& InValue, Json& OutJson)
    {
        // Makes an empty vector give [] and not null.
        OutJson = Json::array();
        for (const V& Element : InValue)
        {
            Json Item;
            WriteJson(Element, Item);
            OutJson.push_back(std::move(Item));
        }
    }
    static bool Read(const Json& InJson, std::vector<V>& OutValue, JsonReader& InReader)
    {
        if (InJson.is_null())
        {
            OutValue.clear();
            return true;
        }
        if (!InJson.is_array())
            return Detail::WrongType(InJson, InReader, "an array");
        // Sized at once, so the elements stay in place while they are read. A Ref element leaves
        // its address with a deferred fixup, and the move below hands over the same storage, so
        // that address still holds. Elements start from V's defaults, not from the old contents.
        std::vector<V> Made(InJson.size());
        bool bOk = true;
        for (std::size_t I = 0; I < InJson.size(); ++I)
        {
            auto Scope = InReader.Enter(I);
            bOk &= ReadJson(InJson[I], Made[I], InReader);
        }
        // Replaces the old contents even when an element failed; the result then tells the caller
        // not to rely on them.
        OutValue = std::move(Made);
        return bOk;
    }
};

template <class V>
struct JsonCodec<OrderedMap<std::string, V>>
{
    static void Write(const OrderedMap<std::string, V>& InValue, Json& OutJson)
    {
        OutJson = Json::object();
        for (const auto& [Key, Value] : InValue)
            WriteJson(Value, OutJson[Key]);
    }
    static bool Read(const Json& InJson, OrderedMap<std::string, V>& OutValue, JsonReader& InReader)
    {
        if (!InJson.is_object())
            return Detail::WrongType(InJson, InReader, "an object");
        // The new map replaces the old one as a whole, so keys missing from the JSON are gone
        // afterwards, also after an error. Null is refused here, while the vector codec takes it
        // as empty.
        OrderedMap<std::string, V> Made;
        bool bOk = true;
        for (auto It = InJson.begin(); It != InJson.end(); ++It)
        {
            auto Scope = InReader.Enter(It.key());
            bOk &= ReadJson(It.value(), Made[It.key()], InReader);
        }
        OutValue = std::move(Made);
        return bOk;
    }
};

/// None is null.
template <class V>
struct JsonCodec<std::optional<V>>
{
    static void Write(const std::optional<V>& InValue, Json& OutJson)
    {
        if (InValue)
            WriteJson(*InValue, OutJson);
        else
            OutJson = nullptr;
    }
    static bool Read(const Json& InJson, std::optional<V>& OutValue, JsonReader& InReader)
    {
        if (InJson.is_null())
        {
            OutValue.reset();
            return true;
        }
        // Starts from the present value, so members missing from the JSON keep theirs. A failed
        // read changes only this copy.
        V Made = OutValue.value_or(V{});
        if (!ReadJson(InJson, Made, InReader))
            return false;
        OutValue = std::move(Made);
        return true;
    }
};

/// A shared record; none is null.
template <class V>
struct JsonCodec<std::shared_ptr<V>>
{
    static void Write(const std::shared_ptr<V>& InValue, Json& OutJson)
    {
        if (InValue)
            WriteJson(*InValue, OutJson);
        else
            OutJson = nullptr;
    }
    static bool Read(const Json& InJson, std::shared_ptr<V>& OutValue, JsonReader& InReader)
    {
        if (InJson.is_null())
        {
            OutValue.reset();
            return true;
        }
        // Reads into a new record, so other holders of the old pointer see no change. Missing
        // members get V's defaults here, not the old values as with std::optional. A failed read
        // leaves OutValue pointing to the old record.
        auto Made = std::make_shared<V>();
        if (!ReadJson(InJson, *Made, InReader))
            return false;
        OutValue = std::move(Made);
        return true;
    }
};

// Nested records come through here: each described member leads back to the field list of its own
// type.
template <Described V>
struct JsonCodec<V>
{
    static void Write(const V& InValue, Json& OutJson) { FieldsOf<V>().Write(InValue, OutJson); }
    static bool Read(const Json& InJson, V& OutValue, JsonReader& InReader)
    {
        return FieldsOf<V>().Read(OutValue, InJson, InReader);
    }
};

/// A reference to an object or a component in the same template, written as the object's path from the
/// template's root; null is none.
template <class T>
struct JsonCodec<Ref<T>>
{
    static void Write(const Ref<T>& InValue, Json& OutJson)
    {
        const Entity* Target = InValue.Get();
        // For a component this is the object that owns it, so the path alone does not say which
        // component is meant; on reading, T decides that. Without a target it stays null, and null
        // is written.
        const Object* Named = nullptr;
        if constexpr (std::is_same_v<T, Object>)
            Named = static_cast<const Object*>(Target);
        else if (Target)
            Named = &static_cast<const T*>(Target)->Owner();
        OutJson = Named ? Json(Named->Path()) : Json(nullptr);
    }
    static bool Read(const Json& InJson, Ref<T>& OutValue, JsonReader& InReader)
    {
        if (InJson.is_null())
        {
            OutValue = {};
            return true;
        }
        if (!InJson.is_string())
            return Detail::WrongType(InJson, InReader, "a path");
        // The fixup writes through this address, so the value that holds the reference must
        // neither move nor end before ResolveAll has run.
        Ref<T>* Target = &OutValue;
        std::string Path = InJson.get<std::string>();
        InReader.Defer(
            [Target, Path](ReferenceResolver& InResolver, JsonReader& InFixReader)
            {
                Object* Found = InResolver.ResolveObject(Path);
                // Reported without stopping the other fixups; the reference keeps the value it
                // had.
                if (!Found)
                {
                    InFixReader.Error(fmt::format("no object at \"{}\"", Path));
                    return;
                }
                if constexpr (std::is_same_v<T, Object>)
                    *Target = Ref<Object>(Found);
                else
                {
                    T* Typed = Found->Find<T>();
                    if (!Typed)
                        InFixReader.Error(fmt::format("\"{}\" has no component of the referenced type", Path));
                    *Target = Ref<T>(Typed);
                }
            });
        // Success here means only that the path is a text. Whether it leads to an object of the
        // right kind shows after ResolveAll.
        return true;
    }
};

template <class T>
std::string ToJsonText(const T& InValue)
{
    Json Out;
    WriteJson(InValue, Out);
    // Without arguments dump writes no line breaks or indents. It throws when a text is not valid
    // UTF-8.
    return Out.dump();
}

template <class T>
std::optional<std::string> FromJsonText(std::string_view InText, T& OutValue)
{
    // The last argument turns exceptions off, so malformed text gives a discarded value, tested
    // below, instead of a throw.
    Json Parsed = Json::parse(InText.begin(), InText.end(), nullptr, false);
    if (Parsed.is_discarded())
        return std::string("the text is not JSON");
    // Lenient by default. References deferred during this read end with the reader and are not
    // resolved; a type that holds a Ref needs a reader made by the caller and a call of
    // ResolveAll.
    JsonReader Reader;
    // After a failure OutValue can already hold the members that were read well, so a caller that
    // wants all or nothing should read into a copy.
    if (!ReadJson(Parsed, OutValue, Reader))
        return Reader.FirstError();
    return std::nullopt;
}

} // namespace Engine
