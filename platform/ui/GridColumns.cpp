/*
 * For each column, finds the widest single-column cell across several grid layouts and sets that
 * width as the column's minimum in every grid.
 */
#include "platform/ui/GridColumns.h"

#include <QGridLayout>

#include <algorithm>

namespace {

// The widest cell of `column` that lies in that column alone.
int ColumnWidth(const QGridLayout& grid, int column)
{
  int width = 0;
  for (int index = 0; index < grid.count(); ++index) {
    int row = 0;
    int at = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    grid.getItemPosition(index, &row, &at, &rowSpan, &columnSpan);
    // Cells that span several columns are left out, as their size hint covers more than this
    // column.
    if (at == column && columnSpan == 1)
      width = std::max(width, grid.itemAt(index)->sizeHint().width());
  }
  return width;
}

}  // namespace

void LineUpColumns(std::initializer_list<QGridLayout*> grids, int columns)
{
  for (int column = 0; column < columns; ++column) {
    int width = 0;
    for (const QGridLayout* grid : grids)
      width = std::max(width, ColumnWidth(*grid, column));
    // Only a minimum is set, so a grid may still widen a column beyond it.
    for (QGridLayout* grid : grids)
      grid->setColumnMinimumWidth(column, width);
  }
}
