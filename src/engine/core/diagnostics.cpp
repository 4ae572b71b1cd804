#include "engine/core/diagnostics.h"

#include <algorithm>

namespace engine {

void Diagnostics::add(Severity severity, std::string_view step, std::string_view what)
{
    entries_.push_back({severity, level_, std::string(step), std::string(what)});
}

bool Diagnostics::has_warnings() const
{
    return std::any_of(entries_.begin(), entries_.end(),
                       [](const Diagnostic& d) { return d.severity == Severity::Warning; });
}

bool Diagnostics::contains(std::string_view step) const
{
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Diagnostic& d) { return d.step == step; });
}

bool Diagnostics::contains(std::string_view step, Severity severity) const
{
    return std::any_of(entries_.begin(), entries_.end(), [&](const Diagnostic& d) {
        return d.step == step && d.severity == severity;
    });
}

}  // namespace engine
