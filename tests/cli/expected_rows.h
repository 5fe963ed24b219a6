#pragma once

#include <string>

// Rows as the program writes them for cases the batch tests share, byte for byte.
namespace expected {

inline const std::string H = "ambient,emissivity,inside,Ts_out,Q_total,Q_cond,Q_conv,Q_rad,"
                             "share_cond,share_conv,share_rad,h_nc,h_rad,passes,Q_wall,"
                             "Ts_balance,Q_balance,notice,error\n";
inline const std::string typical =
    "25,0.9,100,74.91,500.81,1.5,193.85,305.46,0.003,0.3871,0.6099,3.88,6.12,1,250.9,60.97,"
    "390.29,\"The iteration stopped after 1 pass at 74.91 °C, where the wall conducts 250.9 W "
    "and the surface gives off 500.81 W; the wall's energy balance closes at 60.97 °C with "
    "390.29 W.\",\n";
inline const std::string two =
    "20,0.8,40,31.11,87.57,0.33,33.53,53.71,0.0038,0.3829,0.6133,3.02,4.83,2,88.9,31.19,88.09,,\n";

} // namespace expected
