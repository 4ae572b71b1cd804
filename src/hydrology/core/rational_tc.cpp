/*
 * Computes the travel time of five kinds of flow segment from typed texts and combines such times
 * into one time of concentration. Four of the segment computations pass through slope_of, which
 * checks the texts and yields a numeric length and slope; the Kirpich one parses its own pair.
 * Results travel as text in a SegmentResult, and total_tc adds time texts, not the unrounded
 * numbers behind them. The last part packs the window's inputs into comma-separated strings and
 * reads them back, independently of the computations.
 */
#include "hydrology/core/rational_tc.h"

#include "common/checked_math.h"
#include "common/number_text.h"
#include "common/packed_list.h"
#include "common/unit_constants.h"

namespace hydrology {
namespace {

using common::divide;
using common::power;

SegmentResult failed(SegmentResult r, std::string_view message, std::string_view title = {})
{
    r.time.reset();
    r.message = std::string(message);
    r.title = std::string(title);
    return r;
}

std::string fmt(double value, int decimals) { return common::format_fixed(value, decimals); }

// Steps common to the segments on a slope: the inputs as numbers, a flow
// distance, the upper end above the lower one, the slope.
struct Slope {
    double length = 0, slope = 0;
};
// Writes to r only when it returns nothing, so callers hand r straight back on failure. The texts
// in others are only tested for being numbers; that test is what lets callers dereference
// parse_number on them later without a check.
std::optional<Slope> slope_of(SegmentResult& r, std::string_view length, std::string_view upper,
                              std::string_view lower, std::initializer_list<std::string_view> others)
{
    const auto l = common::parse_number(length), up = common::parse_number(upper), low = common::parse_number(lower);
    bool numbers = l && up && low;
    for (std::string_view other : others) numbers = numbers && common::is_number(other);
    if (!numbers) {
        r = failed(r, kDataError);
        return std::nullopt;
    }
    if (*l == 0.0) {
        r = failed(r, kDistanceZero, kErrorTitle);
        return std::nullopt;
    }
    // Equal elevations are refused too, since a zero slope would give no velocity and has no value
    // under the negative exponent in overland_flow_time.
    if (!(*up > *low)) {
        r = failed(r, kUpperBelowLower, kErrorTitle);
        return std::nullopt;
    }
    const auto s = divide(*up - *low, *l);
    if (!s) {
        r = failed(r, kDataError);
        return std::nullopt;
    }
    return Slope{*l, *s};
}

// Seconds come first, then minutes: a length of 600 at a velocity of 2 takes 300 seconds, so 5
// minutes. An absent velocity is a failure here, which lets manning_segment pass on a typed text
// that did not parse.
SegmentResult travel_at_velocity(SegmentResult r, double length, std::optional<double> velocity, const TcUnits& u)
{
    if (!velocity) return failed(r, kDataError);
    const auto per_second = divide(length, *velocity);
    const auto minutes = per_second ? divide(*per_second, 60.0) : std::nullopt;
    if (!minutes) return failed(r, kDataError);
    r.time = fmt(*minutes, u.decimals);
    return r;
}

// Manning's velocity (M / n) · R^(2/3) · S^0.5.
std::optional<double> manning_velocity(double m, double n, double radius, double slope)
{
    const auto factor = divide(m, n);
    const auto r23 = power(radius, 2.0 / 3.0);
    const auto s12 = power(slope, 0.5);
    if (!factor || !r23 || !s12) return std::nullopt;
    return common::finite(*factor * *r23 * *s12);
}

// The size is a depth or a diameter, and radius_per_size turns it into the hydraulic radius. A
// pipe of diameter 2 has radius 0.5; with n 0.013, slope 0.01 and the English factor the velocity
// is about 7.20, and a length of 500 takes about 1.157 minutes. Size and n must be numbers even
// when the typed velocity ends up being used.
SegmentResult manning_segment(std::string_view length, std::string_view upper, std::string_view lower,
                              std::string_view size, std::string_view n, std::string_view velocity,
                              double radius_per_size, const TcUnits& u)
{
    SegmentResult r;
    const auto s = slope_of(r, length, upper, lower, {size, n});
    if (!s) return r;
    r.slope = fmt(s->slope, 4);
    const double d = *common::parse_number(size);
    if (d > 0.0) {
        const auto v = manning_velocity(u.manning, *common::parse_number(n), d * radius_per_size, s->slope);
        if (!v) return failed(r, kDataError);
        // Only the shown velocity is rounded; the time below uses the unrounded v.
        r.velocity = fmt(*v, u.decimals);
        return travel_at_velocity(r, s->length, v, u);
    }
    const auto typed = common::parse_number(velocity);
    if (typed && *typed == 0.0) return failed(r, kDataError);
    return travel_at_velocity(r, s->length, typed, u);
}

}  // namespace

TcUnits TcUnits::of(std::string_view unit_system)
{
    if (common::is_english(unit_system)) return {true, 3, 1.486};
    return {false, 4, 1.0};
}

SegmentResult shallow_flow_time(std::string_view length, std::string_view upper, std::string_view lower,
                                std::string_view intercept, const TcUnits& u)
{
    SegmentResult r;
    const auto s = slope_of(r, length, upper, lower, {intercept});
    if (!s) return r;
    // The root is taken of the percentage, not the ratio: slope 0.01 becomes 1 percent with root
    // 1. With intercept 0.619 and length 500 in English units the time is 500 / (0.619 · 196.848),
    // about 4.103 minutes.
    const double percent = 100.0 * s->slope;
    r.slope = fmt(percent, u.decimals);
    const auto root = power(percent, 0.5);
    const double divisor_factor = u.english ? 196.848 : 60.0;
    if (!root) return failed(r, kDataError);
    const auto minutes = divide(s->length, *root * *common::parse_number(intercept) * divisor_factor);
    if (!minutes) return failed(r, kDataError);
    r.time = fmt(*minutes, u.decimals);
    return r;
}

SegmentResult channel_flow_time(std::string_view length, std::string_view upper, std::string_view lower,
                                std::string_view depth, std::string_view n, std::string_view velocity,
                                const TcUnits& u)
{
    // The depth of flow stands for the hydraulic radius of a wide channel.
    return manning_segment(length, upper, lower, depth, n, velocity, 1.0, u);
}

SegmentResult overland_flow_time(std::string_view length, std::string_view upper, std::string_view lower,
                                 std::string_view runoff_c, const TcUnits& u)
{
    SegmentResult r;
    const auto s = slope_of(r, length, upper, lower, {runoff_c});
    if (!s) return r;
    r.slope = fmt(s->slope, 4);
    const double k = u.english ? 0.225 : 0.37056;
    // Length 100, slope 0.01 and C 0.5 in English units give 0.225 · 6.918 · 2.399 · 2, about
    // 7.468 minutes.
    const auto l = power(s->length, 0.42), sl = power(s->slope, -0.19);
    const auto c = power(*common::parse_number(runoff_c), -1.0);
    if (!l || !sl || !c) return failed(r, kDataError);
    const auto minutes = common::finite(k * *l * *sl * *c);
    if (!minutes) return failed(r, kDataError);
    r.time = fmt(*minutes, u.decimals);
    return r;
}

SegmentResult pipe_flow_time(std::string_view length, std::string_view upper, std::string_view lower,
                             std::string_view diameter, std::string_view n, std::string_view velocity,
                             const TcUnits& u)
{
    return manning_segment(length, upper, lower, diameter, n, velocity, 0.25, u);
}

SegmentResult kirpich_flow_time(std::string_view height, std::string_view length, const TcUnits& u)
{
    SegmentResult r;
    const auto h = common::parse_number(height), l = common::parse_number(length);
    if (!h || !l) return failed(r, kDataError);
    // The height carries a negative exponent below, so zero must be stopped before the powers.
    if (*h == 0.0 || *l == 0.0) return failed(r, kDataValueZero, kErrorTitle);
    const double k = u.english ? 0.00948 : 0.02311;
    const double surface_factor = 1.0;
    const auto lp = power(*l, 1.13), hp = power(*h, -0.38);
    if (!lp || !hp) return failed(r, kDataError);
    const auto minutes = common::finite(k * *lp * *hp * surface_factor);
    if (!minutes) return failed(r, kDataError);
    r.time = fmt(*minutes, u.decimals);
    return r;
}

std::optional<std::string> segment_slope(int segment, std::string_view length, std::string_view upper,
                                         std::string_view lower)
{
    // Unlike slope_of, flow_slope accepts equal or reversed elevations, so the box can show a zero
    // or negative slope that the computation then refuses. A ratio of 0.01 shows as 1.0000 for
    // segment 1 and 0.0100 for the others.
    const auto s = flow_slope(length, upper, lower);
    if (!s) return std::nullopt;
    return fmt(segment == 1 ? 100.0 * *s : *s, 4);
}

OverlandDistance overland_distance_on_leave(std::string_view text, int decimals)
{
    OverlandDistance d{text.empty() ? std::string("0.0") : std::string(text)};
    // Exactly 200 is accepted. A text that is no number skips the limit and goes to the formatter
    // as it is.
    if (const auto v = common::parse_number(d.text); v && *v > 200.0) {
        d.too_long = true;
        d.text = "200.0";
    }
    d.text = common::format_fixed_text(d.text, decimals);
    return d;
}

std::optional<std::string> list_coefficient(const std::array<ListCoefficient, 8>& table, std::string_view entry)
{
    for (const ListCoefficient& row : table)
        if (row.entry == entry) return std::string(row.value);
    return std::nullopt;
}

std::string total_tc(const std::array<std::string, 5>& times, int decimals)
{
    double total = 0.0;
    for (const std::string& t : times) total += common::parse_number(t).value_or(0.0);
    return fmt(total, decimals);
}

std::string saved_total_tc(std::string_view total)
{
    const auto t = common::parse_number(total);
    // A total that is no number also becomes "5.0"; one of 5 or more keeps its own text, decimals
    // included.
    return !t || *t < 5.0 ? "5.0" : std::string(total);
}

std::optional<std::string> tc_after_close(std::string& total, const std::string& culvert_tc)
{
    const auto t = common::parse_number(total);
    // Must be read before the next line fills an empty total, or the empty case would be lost.
    // With total "3.2", a culvert Tc of "12" stays, while one of "4" is answered with "5.0"; total
    // itself remains "3.2".
    const bool below = total.empty() || (t && *t < 5.0);
    if (total.empty()) total = "5.0";
    if (const auto typed = common::parse_number(culvert_tc); typed && *typed >= 5.0) return std::nullopt;
    return below ? std::optional<std::string>("5.0") : std::nullopt;
}

// --- Packed texts ---------------------------------------------------------------

namespace {

template <std::size_t N>
std::string join(const std::array<std::string, N>& fields)
{
    return common::join_packed({fields.begin(), fields.end()}, ',');
}

template <std::size_t N>
void decode(std::array<std::string, N>& fields, std::string_view text, std::initializer_list<std::size_t> text_fields)
{
    if (text.empty()) return;
    const std::vector<std::string> pieces = common::split_packed_with_text(text, ',', int(N), kTcListTextField);
    // Unset entries mark fields the text did not reach, as distinct from fields stored empty, so
    // the loop below can leave the former untouched.
    std::array<std::optional<std::string>, N> read;
    for (std::size_t i = 0; i < pieces.size() && i < N; ++i) read[i] = pieces[i];
    for (std::size_t i = 0; i < N; ++i) {
        if (!read[i]) continue;
        bool is_text = false;
        for (std::size_t t : text_fields) is_text = is_text || t == i;
        fields[i] = is_text || common::is_number(*read[i]) ? *read[i] : std::string();
    }
}

}  // namespace

std::string RationalTcLayout::encode_tcstr1() const { return join(tcstr1); }
std::string RationalTcLayout::encode_tcstr2() const { return join(tcstr2); }

std::string RationalTcLayout::encode_flags() const
{
    std::string text;
    for (std::size_t i = 0; i < ticks.size(); ++i) text += (i ? "," : "") + std::string(ticks[i] ? "1" : "0");
    return text;
}

void RationalTcLayout::decode_tcstr1(std::string_view text) { decode(tcstr1, text, {4}); }
// Positions count from zero. Field 9 is exempt from the number check like field 4, but only field
// 4 is named to the splitter as one that may hold commas.
void RationalTcLayout::decode_tcstr2(std::string_view text) { decode(tcstr2, text, {4, 9}); }

void RationalTcLayout::decode_flags(std::string_view text)
{
    if (text.empty()) return;
    const std::vector<std::string> flags = common::split_packed(text, ',');
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        // Flags past the end of a shorter text are cleared, unlike the fields in decode: "1,0"
        // ticks the first and clears the other four.
        const auto f = i < flags.size() ? common::parse_number(flags[i]) : std::nullopt;
        ticks[i] = f && *f != 0.0;
    }
}

}  // namespace hydrology
