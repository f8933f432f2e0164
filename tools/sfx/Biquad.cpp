/*
 * Each output mixes the current input with two past inputs and two past outputs, so one instance
 * serves one signal, fed in order.
 */
#include "tools/sfx/Biquad.h"

namespace sfx {

Biquad::Biquad(double b0, double b1, double b2, double a1, double a2)
    : _b0(b0), _b1(b1), _b2(b2), _a1(a1), _a2(a2) {}

double Biquad::Process(double input) {
    const double output = _b0 * input + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
    // The older slots are filled first; the other order would overwrite the previous values before
    // they move down.
    _x2 = _x1;
    _x1 = input;
    _y2 = _y1;
    _y1 = output;
    return output;
}

} // namespace sfx
