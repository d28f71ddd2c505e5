#pragma once
// JSON for records and content. This header is light: it names the JSON type and declares the text
// functions. Their definitions, and the field lists, are in JsonFields.h, which only the .cpp files that
// describe or read a type include, with an explicit instantiation for each record type they own.
//
// The JSON type keeps member order and writes floats in their shortest exact form (0.85, 1.0).

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

using Json =
    nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

template <class T>
class Fields;

/// The compact JSON text of a value, as records store it.
template <class T>
std::string ToJsonText(const T& InValue);

/// Reads a record's text into OutValue: members are matched by name, unknown and read-only members are
/// ignored, missing ones keep OutValue's values. Returns the failure's message, or none on success.
template <class T>
std::optional<std::string> FromJsonText(std::string_view InText, T& OutValue);

} // namespace Engine
