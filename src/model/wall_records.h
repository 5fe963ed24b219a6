#pragma once

#include "model/shown_number.h"

namespace model {

// The three entries as typed: ambient and inside in °C, emissivity bare.
struct WallInputs {
    double Tinf;
    double Emi;
    double Tin;
};

// Where the iteration ended: T2cal (K, rounded to 2 places), Tinf (K), and the
// coefficients of the last pass, taken at its assumed temperature; Tin (K) is
// the inside surface it was solved for.
struct WallSolution {
    double T2cal;
    double Tinf;
    ShownNumber Nu;
    double hnc;
    double hrad;
    int passes;
    double Tin;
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
