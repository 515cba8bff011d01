#pragma once
#include <nlohmann/json.hpp>

namespace ekyc::wire {

// How deeply objects and arrays may nest in a text from outside (a service reply, the host's
// configuration). Real ones nest a few levels; copying, printing or comparing a tree is
// recursive, so a text nested thousands of levels deep would overflow the stack.
inline constexpr int maxNestingDepth = 128;

enum class ParseOutcome { ok, notJson, tooDeep };

// Parses the JSON text without ever building anything nested deeper than maxNestingDepth.
// The parser itself does not recurse; deeper values are skipped as they arrive and the text is
// refused as a whole (outcome tooDeep, result discarded).
template <typename Json>
Json parseBounded(const char *first, const char *last, ParseOutcome *outcome = nullptr)
{
    bool tooDeep = false;
    auto limit = [&tooDeep](int depth, nlohmann::json::parse_event_t event, Json &) {
        const bool opens = event == nlohmann::json::parse_event_t::object_start
                           || event == nlohmann::json::parse_event_t::array_start;
        if (opens && depth >= maxNestingDepth) tooDeep = true;
        return !tooDeep;
    };
    Json value = Json::parse(first, last, limit, false);
    ParseOutcome result = value.is_discarded() ? ParseOutcome::notJson : ParseOutcome::ok;
    if (tooDeep) {
        result = ParseOutcome::tooDeep;
        value = Json(Json::value_t::discarded);
    }
    if (outcome) *outcome = result;
    return value;
}

} // namespace ekyc::wire
