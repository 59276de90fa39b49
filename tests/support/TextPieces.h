#pragma once
// Pieces for writing expected fixed-width texts by hand.

#include <string>

inline std::string Blanks(std::size_t count)
{
    return std::string(count, ' ');
}

inline std::string Repeat(const std::string& text, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}
