#pragma once

// What a solve could not compute, or where a search stopped at its bound.
// The results window lists them; any warning turns "Solved" into
// "Solved with warnings".

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Severity {
    Note,     // an ordinary outcome worth naming (a barrel found to flow full)
    Warning,  // a value that could not be computed, or a search cut short
};

struct Diagnostic {
    Severity severity;
    std::string level;  // discharge level: "Design", "Max", "Check" (empty outside a level)
    std::string step;   // the solver step, e.g. "critical_depth_box"
    std::string what;   // what failed or where the search stopped
};

class Diagnostics {
public:
    // The discharge level that the next entries belong to.
    void set_level(std::string_view level) { level_ = std::string(level); }
    const std::string& level() const { return level_; }

    void note(std::string_view step, std::string_view what) { add(Severity::Note, step, what); }
    void warn(std::string_view step, std::string_view what) { add(Severity::Warning, step, what); }
    void add(Severity severity, std::string_view step, std::string_view what);

    const std::vector<Diagnostic>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    bool has_warnings() const;
    void clear() { entries_.clear(); }

    // True when an entry of this step (and, when given, of this severity) was recorded.
    bool contains(std::string_view step) const;
    bool contains(std::string_view step, Severity severity) const;

private:
    std::string level_;
    std::vector<Diagnostic> entries_;
};

}  // namespace engine
