#pragma once

// Time of concentration for the Rational Method, in minutes: the sum of up to
// five flow segments (shallow concentrated flow, channel flow by Manning's
// equation, overland flow by Seelye, pipe flow by Manning's equation, channel
// flow by Kirpich), with a floor of 5 minutes; and the packed texts that keep
// the window's inputs in the culvert record (TCSTR1, TCSTR2, TCOPTIONSTR).

#include "hydrology/core/tc_segment.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hydrology {

inline constexpr std::string_view kDataError = "Data Error! May be Divide By Zero Error";
inline constexpr std::string_view kDataValueZero = "Compute Error!  Data Value is zero";

// Units of a Tc computation: the English constants for exactly "ENGLISH".
struct TcUnits {
    bool english = true;
    int decimals = 3;            // of lengths, velocities and times: 3, metric 4
    double manning = 1.486;      // Manning factor M
    static TcUnits of(std::string_view unit_system);
};

// What a segment computation writes. A failed one carries its message (and
// title, "Error" for the compute checks); the slope and velocity it had
// shown before it failed stay shown.
struct SegmentResult {
    std::optional<std::string> slope;
    std::optional<std::string> velocity;
    std::optional<std::string> time;  // none: failed
    std::string message;
    std::string title;
    bool ok() const { return time.has_value(); }
};

// Segment 1, shallow concentrated flow: Tt = L / (S%^0.5 · k · 60 · 3.2808)
// (metric: · 60), slope shown in percent.
SegmentResult shallow_flow_time(std::string_view length, std::string_view upper, std::string_view lower,
                                std::string_view intercept, const TcUnits& units);
// Segment 2, channel flow: V = (M / n) · d^(2/3) · S^0.5 when the depth d is
// above 0, else the typed velocity; Tt = L / V / 60.
SegmentResult channel_flow_time(std::string_view length, std::string_view upper, std::string_view lower,
                                std::string_view depth, std::string_view n, std::string_view velocity,
                                const TcUnits& units);
// Segment 3, overland flow (Seelye): Tt = K · L^0.42 · S^-0.19 / C,
// K 0.225 (metric 0.37056).
SegmentResult overland_flow_time(std::string_view length, std::string_view upper, std::string_view lower,
                                 std::string_view runoff_c, const TcUnits& units);
// Segment 4, pipe flow: as channel flow with the full pipe's hydraulic radius D / 4.
SegmentResult pipe_flow_time(std::string_view length, std::string_view upper, std::string_view lower,
                             std::string_view diameter, std::string_view n, std::string_view velocity,
                             const TcUnits& units);
// Segment 5, channel flow (Kirpich): Tt = K · L^1.13 · H^-0.38,
// K 0.00948 (metric 0.02311).
SegmentResult kirpich_flow_time(std::string_view height, std::string_view length, const TcUnits& units);

// The slope box of segment n (1 to 4) after its lower elevation is left:
// (upper - lower) / L, times 100 for segment 1, with four decimals; none
// when it cannot be formed (kSlopeError).
std::optional<std::string> segment_slope(int segment, std::string_view length, std::string_view upper,
                                         std::string_view lower);


inline constexpr std::string_view kOverlandTooLong = "Maximum Flow Distance must be less than  200 ft!";
// The overland flow distance as left: empty "0.0", above 200 "200.0" (with
// the warning), then formatted.
struct OverlandDistance {
    std::string text;
    bool too_long = false;
};
OverlandDistance overland_distance_on_leave(std::string_view text, int decimals);

// Land cover to intercept coefficient k, soil type to runoff coefficient C.
struct ListCoefficient {
    std::string_view entry;
    std::string_view value;
};
inline constexpr std::array<ListCoefficient, 8> kLandCovers{{
    {"Forest Overland flow (0.076)", "0.076"},
    {"Fallow,Contour cropped,woodland (0.152)", "0.152"},
    {"Short grass pasture (0.213)", "0.213"},
    {"Cultivated straight row (0.274)", "0.274"},
    {"Nearly bare untilled (0.305)", "0.305"},
    {"Grassed waterway-shallow (0.457)", "0.457"},
    {"Unpaved - shallow (0.491)", "0.491"},
    {"Paved - shallow (0.619)", "0.619"},
}};
inline constexpr std::array<ListCoefficient, 8> kSoilTypes{{
    {"Paved", "0.90"},
    {"Bare Soil", "0.48"},
    {"Poor Grass Surface", "0.36"},
    {"Average Grass Surface", "0.28"},
    {"Dense Grass", "0.215"},
    {"Forest", "0.25"},
    {"Lawn", "0.30"},
    {"Pasture", "0.40"},
}};
inline constexpr std::array<std::string_view, 6> kKirpichSurfaces{
    "Natural basin with well defined channel", "Overland flow on bare earth", "Mowed grass roadside channel",
    "Overland flow (grass surfaces)", "Overland flow (concrete or asphalt surfaces)", "Concrete channels"};

// The coefficient of a list entry; none for a text that is no entry.
std::optional<std::string> list_coefficient(const std::array<ListCoefficient, 8>& table, std::string_view entry);

// The total of the five time boxes as shown (non-numbers add nothing),
// formatted.
std::string total_tc(const std::array<std::string, 5>& times, int decimals);
// The total as saved: below 5 minutes it becomes "5.0".
std::string saved_total_tc(std::string_view total);
// The culvert window's Tc after the window closes by any road: "5.0" when
// the total is empty or below 5 and the culvert's Tc (`culvert_tc`) is not a
// time of at least 5 minutes, else none (the Tc stays: one typed in INPUT Tc
// is the engineer's, and CANCEL does not replace it). An empty total itself
// becomes "5.0" (`total` is rewritten).
std::optional<std::string> tc_after_close(std::string& total, const std::string& culvert_tc);

// The window's inputs in the order of the packed texts.
inline constexpr int kTcStr1Fields = 15;
inline constexpr int kTcStr2Fields = 21;
inline constexpr int kTcFlags = 5;
// Field 5 of both packed texts: the list text (land cover, soil type), which may hold commas.
inline constexpr int kTcListTextField = 4;
struct RationalTcLayout {
    std::array<std::string, kTcStr1Fields> tcstr1;  // segments 1 and 2
    std::array<std::string, kTcStr2Fields> tcstr2;  // segments 3, 5, 4 and the total
    std::array<bool, kTcFlags> ticks{};             // segments 1 to 5

    std::string encode_tcstr1() const;
    std::string encode_tcstr2() const;
    std::string encode_flags() const;

    // Reads stored texts over the current fields. Field 5 of each is free
    // text that may hold commas (common::split_packed_with_text). A shorter text fills the
    // fields in order and leaves the rest as they were; a number field that
    // holds no number becomes empty. An empty text reads nothing.
    void decode_tcstr1(std::string_view text);
    void decode_tcstr2(std::string_view text);
    void decode_flags(std::string_view text);
};

}  // namespace hydrology
