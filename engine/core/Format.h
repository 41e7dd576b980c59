#pragma once

#include <string>

namespace engine {

// Numbers in texts use the shortest form that reads back as the same value: 5, 17.5, 0.8.
std::string FormatNumber(float value);
std::string FormatNumber(double value);
std::string FormatNumber(int value);

// Round to the nearest integer, exact halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
float RoundHalfEven(float value);
// Round to a number of decimals the same way: RoundHalfEvenTo(2.25f, 1) == 2.2f.
float RoundHalfEvenTo(float value, int decimals);

}  // namespace engine
