#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

// The widths of `all` (narrowest first) up to `widest`: those this
// processor can take, for a class that chooses a width at run time.
template <class Width>
std::vector<Width> WidthsUpTo(Width widest, std::initializer_list<Width> all)
{
  std::vector<Width> widths;
  for (const Width width : all)
    if (width <= widest)
      widths.push_back(width);
  return widths;
}

// Checks a fast way of turning bytes into text against a plain reference
// that goes byte by byte: `fast(input, width)` must give `reference(input)`
// for every width and input. A failure names the input, the width and
// `setting` (what else the caller varies).
template <class Width, class Fast, class Reference>
void ExpectSameAsReference(const std::vector<Width>& widths, const std::vector<std::string>& inputs,
                           const Fast& fast, const Reference& reference,
                           const std::string& setting = "")
{
  for (const Width width : widths)
    for (std::size_t i = 0; i < inputs.size(); ++i)
      ASSERT_EQ(fast(inputs[i], width), reference(inputs[i]))
          << "input " << i << " (" << inputs[i].size() << " bytes), width "
          << static_cast<int>(width) << setting;
}
