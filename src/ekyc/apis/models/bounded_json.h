#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_set>
#include <vector>

namespace ekyc::wire {

// How deeply objects and arrays may nest in a text from outside (a service reply, the host's
// configuration). Real ones nest a few levels; copying, printing or comparing a tree is
// recursive, so a text nested thousands of levels deep would overflow the stack.
inline constexpr int maxNestingDepth = 128;

// The keys of every object open at one moment of reading a JSON text, to tell when an object
// repeats a key. JSON leaves the meaning of a repeated key open: a tree keeps the last value, a
// reader that goes through the bytes once has already acted on the first, so replies that repeat
// a key are refused by every reader alike.
class RepeatedKeys {
public:
    void open()
    {
        if (m_depth == m_levels.size()) m_levels.emplace_back();
        m_levels[m_depth].clear();
        ++m_depth;
    }
    void close()
    {
        if (m_depth > 0) --m_depth;
    }
    // False when the innermost open object already has this key.
    bool add(const std::string &key)
    {
        if (m_depth == 0) return true;
        return m_levels[m_depth - 1].add(key);
    }

private:
    // Few keys are compared one by one; an object with many keys gets a hash set.
    struct Level {
        std::vector<std::string> few;
        std::unordered_set<std::string> many;
        void clear()
        {
            few.clear();
            many.clear();
        }
        bool add(const std::string &key)
        {
            if (!many.empty()) return many.insert(key).second;
            for (const auto &seen : few)
                if (seen == key) return false;
            few.push_back(key);
            if (few.size() > 16) many.insert(few.begin(), few.end());
            return true;
        }
    };
    std::vector<Level> m_levels;   // kept between objects so that their storage is reused
    std::size_t m_depth = 0;
};

enum class ParseOutcome { ok, notJson, tooDeep, repeatedKey };
enum class KeyRule { lastWins, refuseRepeats };

// Parses the JSON text without ever building anything nested deeper than maxNestingDepth.
// The parser itself does not recurse; deeper values are skipped as they arrive and the text is
// refused as a whole (outcome tooDeep, result discarded). With KeyRule::refuseRepeats, an object
// that repeats a key refuses the text too (outcome repeatedKey).
template <typename Json>
Json parseBounded(const char *first, const char *last, ParseOutcome *outcome = nullptr,
                  KeyRule keyRule = KeyRule::lastWins)
{
    ParseOutcome refusal = ParseOutcome::ok;
    RepeatedKeys keys;
    auto limit = [&](int depth, nlohmann::json::parse_event_t event, Json &parsed) {
        using Event = nlohmann::json::parse_event_t;
        if (refusal != ParseOutcome::ok) return false;
        const bool opens = event == Event::object_start || event == Event::array_start;
        if (opens && depth >= maxNestingDepth) refusal = ParseOutcome::tooDeep;
        if (keyRule == KeyRule::refuseRepeats) {
            if (event == Event::object_start) keys.open();
            if (event == Event::object_end) keys.close();
            if (event == Event::key && !keys.add(parsed.template get_ref<const std::string &>()))
                refusal = ParseOutcome::repeatedKey;
        }
        return refusal == ParseOutcome::ok;
    };
    Json value = Json::parse(first, last, limit, false);
    ParseOutcome result = value.is_discarded() ? ParseOutcome::notJson : ParseOutcome::ok;
    if (refusal != ParseOutcome::ok) {
        result = refusal;
        value = Json(Json::value_t::discarded);
    }
    if (outcome) *outcome = result;
    return value;
}

} // namespace ekyc::wire
