#pragma once

#include <initializer_list>

class QGridLayout;

// Gives each of the first `columns` columns the same width in every grid, the
// widest its cells need in any of them, so that the labels, fields and
// buttons of several groups stand one below the other.
void LineUpColumns(std::initializer_list<QGridLayout*> grids, int columns);
