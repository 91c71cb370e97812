#pragma once

// Control IDs of the main window (dialog 102), kept on its controls as the
// dynamic property "controlId". The command buttons are IDOK and IDCANCEL.
enum MainControlId : int {
  IDC_PUBMED_ID = 1001,
  IDC_SOURCE_PMID = 1002,
  IDC_SOURCE_FILE = 1004,
  IDC_IMPORT_FILE = 1005,
  IDC_BROWSE_MEDLINE = 1006,
  IDC_TEMPLATE_FILE = 1007,
  IDC_BROWSE_TEMPLATE = 1008,
  IDC_EXPORT_FILE = 1009,
  IDC_BROWSE_TARGET = 1010,
  IDC_SEARCH_ARTICLE = 1011,
  IDC_PUBMED_PAGE = 1020,
};
