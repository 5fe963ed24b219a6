#pragma once

#include "model/shown_number.h"

namespace model {

// The three entries as typed: ambient and inside in °C, emissivity bare.
struct WallInputs {
    double Tinf;
    double Emi;
    double Tin;
};

// Which correlation set Nu in a pass.
enum class Correlation {
    None,      // the Rayleigh number lay outside both ranges: Nu kept its value
    Laminar,   // 1e4 < Ra < 1e9: Nu = 0.59 Ra^0.25
    Turbulent, // 1e9 < Ra < 1e13: Nu = 0.1 Ra^(1/3)
};

// The last pass's own figures, as it computed them, for a reader who retraces it.
// Temperatures in K.
struct LastPass {
    double T2assumed = 0; // the surface temperature the pass assumed
    double Tf = 0;        // the film temperature
    double Gr = 0;        // the Grashof number
    double Ra = 0;        // the Rayleigh number
    Correlation correlation = Correlation::None;
    double T2cal = 0;  // the surface temperature the balance gave, before rounding
    double change = 0; // (T2assumed - T2cal) / T2assumed, the test's signed relative change
};

// Where the iteration ended: T2cal (K, rounded to 2 places), Tinf (K), and the
// coefficients of the last pass, taken at its assumed temperature; Tin (K) is
// the inside surface it was solved for, and `last` that pass's other figures.
struct WallSolution {
    double T2cal;
    double Tinf;
    ShownNumber Nu;
    double hnc;
    double hrad;
    int passes;
    double Tin;
    LastPass last;
};

// The flows leaving 1 m² of the outside surface (W), their total and shares.
struct HeatFlows {
    ShownNumber Qconv;
    ShownNumber Qrad;
    ShownNumber Qcond;
    ShownNumber Qtotal;
    ShownNumber Qcondf;
    ShownNumber Qconvf;
    ShownNumber Qradf;
};

} // namespace model
