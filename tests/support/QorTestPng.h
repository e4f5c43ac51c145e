#pragma once

#include <cstdint>
#include <string>

// The start of a PNG file: its signature and a header chunk of that size with a right checksum. That is all
// the frame's image reader looks at.
std::string QorPngHeader(std::uint32_t width, std::uint32_t height, char depth = 8, char colourType = 6);
