#pragma once

// Coefficients of the FHWA HDS-5 inlet-control design equations (K, M, c, Y and
// the slope term Ks) and the entrance-loss coefficient Ke, chosen from the
// barrel shape, the inlet-edge description and the barrel material.

#include <string_view>

namespace engine {

struct InletCoefficients {
    double K = 0;          // unsubmerged constant K (forms 1 and 2)
    double M = 0;          // unsubmerged exponent M
    double SlopeTerm = 0;  // Ks: -0.5, or +0.7 for a mitered inlet
    double C = 0;          // submerged constant c
    double Y = 0;          // submerged constant Y
    double Ke = 0;         // entrance-loss coefficient of outlet control
};

enum class InletFamily { Circular, Box, Elliptical, Arch };

// "Circular"; "Box" or "Rectangular"; "Elliptical"; every other text is an arch.
InletFamily inlet_family(std::string_view shape);

enum class InletSelection {
    Matched,
    NoRow,               // the inlet-edge text has no row in the shape's family
    SizeNotNumber,       // a rise/span choice met a rise or span that is not a number
};

struct InletChoice {
    InletCoefficients values;  // all zero unless Matched
    InletSelection status = InletSelection::NoRow;
};

// The row of the shape's family whose inlet-edge text equals `inlet_edge`
// exactly (case-sensitive); concrete means the material text is exactly
// "Concrete". For a concrete "Groove End Projecting" elliptical or arch barrel
// the rise and span texts choose between the two lines.
InletChoice select_inlet_coefficients(std::string_view shape, std::string_view inlet_edge,
                                      std::string_view material, std::string_view rise_text,
                                      std::string_view span_text);

// Form of the unsubmerged equation for an inlet-edge text: 2 for the tapered,
// bevelled and chamfered inlets whose HDS-5 constants are of form 2, else 1.
int inlet_equation_form(std::string_view inlet_edge);

}  // namespace engine
