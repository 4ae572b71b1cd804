#pragma once

// What the outlet-protection needs window hands to the energy-dissipator window, and what comes
// back. Every value is the text of the needs window's box of the same name, as shown when the
// dissipator window opens; nothing changes under the modal dissipator window, so a snapshot is
// all it reads.

#include <optional>
#include <string>

namespace energy {

struct DissipatorHandOver {
    std::string eCBarrels;       // number of barrels
    std::string C_Discharge;     // check level's discharge through the barrels, all barrels
    std::string usdastorm_freq;  // storm frequency of the USDA method, years
    std::string L2byh2;          // Contra Costa ratio L2/h2 (stored as TXTEC_L)
    std::string txth3;           // Contra Costa end-sill height h3 (TXTEC_T); empty: computed
    std::string DUVI_Riprap;     // riprap class (TXT_EC)
    std::string C_shape;         // barrel shape text
    std::string dn_C;            // outlet depth of the chosen level
    std::string E_Discharge;     // discharge through the barrels at the chosen level, all barrels
    std::string E_Area;          // one barrel's flow area at the outlet at the chosen level
    std::string velocity_area;   // the flow area V_C was worked from by the needs window; empty: V_C is the solve's
    std::string FR_C;            // outlet Froude number of the chosen level
    std::string V_C;             // outlet velocity of the chosen level
    std::string eDiaRise;        // barrel diameter or rise, in or mm
    std::string W_culvert;       // basin width at the outlet
    std::string dn_TW;           // tailwater depth of the chosen level
    std::string UnitSystem;      // "ENGLISH" or anything else for metric

    std::string StandardDiameter;   // standard riprap diameter picked by the needs window; empty: unknown
    double CrossingFlowArea = 0.0;  // full flow area of the crossing's barrels

    // What the outlet-protection report prints of the needs window besides the above.
    std::string eCulvert_Number;    // culvert number
    std::string Design_Method;      // the chosen level: "Design", "Check" or "Max"
    std::string level_discharge;    // the culvert's discharge of that level, road's flow included
    std::string velocity2;          // outlet velocity of the check (2-year) discharge
    std::string velocity2_outlet;   // a crossing's: whose outlet that is; empty for one culvert
    // A crossing's: the outlet whose figures these are and which the designs protect ("culvert #2's
    // outlet"); empty for one culvert.
    std::string outlet;
    std::string Bed_Matl;           // natural channel bed material
    std::string D50bed;             // its mean particle size, as shown
    std::string Velocity_NS;        // its permissible (non-scour) velocity
    std::string outlet_protection;  // "REQUIRED!" or "NOT REQUIRED!"
    std::string D16, D84, plindex;  // the bed's gradation and plasticity index
    std::string txt_D, txt_W, txt_L, txtLocation;  // scour hole: depth, width, length, location of max. scour

    // Why E_Discharge and C_Discharge are empty where the saved results cannot give
    // the discharge through the barrels; empty otherwise.
    std::string discharge_note;
    std::string check_discharge_note;
    // Why the saved results of the chosen level belong to an earlier solve; empty
    // when they are the culvert's. No method is designed from them.
    std::string results_out_of_date;
};

// The three design inputs the dissipator window may hand back (answer Yes to "Save Changes?").
struct DissipatorReturn {
    std::string L2byh2;
    std::string txth3;
    std::string DUVI_Riprap;
};

}  // namespace energy
