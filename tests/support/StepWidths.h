#pragma once

#include "record/ByteStops.h"

#include <vector>

// Every step width this processor can take for a byte scan, the widest last.
inline std::vector<CByteStops::Width> StepWidthsHere()
{
  std::vector<CByteStops::Width> widths = {CByteStops::Width::Byte};
  if (CByteStops::Widest() != CByteStops::Width::Byte)
    widths.push_back(CByteStops::Width::Vector32);
  if (CByteStops::Widest() == CByteStops::Width::Vector64)
    widths.push_back(CByteStops::Width::Vector64);
  return widths;
}
