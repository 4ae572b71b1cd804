#pragma once

// Inputs of the dissipator methods for tests: an English outlet with every
// text set, which a test changes field by field.

#include "energy/core/dissipator_method.h"

#include <gtest/gtest.h>

#include <string>

namespace dissipator_testing {

// "Box" barrel, yo 2, Vo 12, Q 110, W0 4, TW 1, 36 in, FR 1.5, L2/h2 3.5, h3 empty, "Class A1".
inline energy::DissipatorInputs english_outlet()
{
    energy::DissipatorInputs in;
    in.needs.UnitSystem = "ENGLISH";
    in.needs.C_shape = "Box";
    in.needs.dn_C = "2";
    in.needs.V_C = "12";
    in.needs.E_Discharge = "110";
    in.needs.W_culvert = "4";
    in.needs.dn_TW = "1";
    in.needs.eDiaRise = "36";
    in.needs.FR_C = "1.5";
    in.needs.CrossingFlowArea = 10;
    in.needs.StandardDiameter = "36";
    in.C_Discharge = "50.00";
    in.L2byh2 = "3.5";
    in.DUVI_Riprap = "Class A1";
    return in;
}

inline std::string box(const energy::MethodResult& r, const std::string& name)
{
    const auto it = r.boxes.find(name);
    return it == r.boxes.end() ? std::string("<not written>") : it->second;
}

// Every expected box holds its text.
inline void expect_boxes(const energy::MethodResult& r, std::initializer_list<std::pair<const char*, const char*>> expected)
{
    for (const auto& [name, text] : expected) EXPECT_EQ(box(r, name), text) << name;
}

}  // namespace dissipator_testing
