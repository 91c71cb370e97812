/*
 * Holds a fixed table of thirteen Medline records, each paired with a name telling what is tricky
 * in it, and TrickyRecords hands out a read-only view of that table in its own order. Each record
 * text starts with its "PMID- " line and ends with a line break. The PMIDs run from 90000001 to
 * 90000013, one per position. Lines that begin with six blanks continue the field above them, as
 * in the second title and the third abstract.
 */
#include "core/TrickyRecords.h"

namespace {

// The order of the entries is the order in which records are appended and reported. The eighth and
// ninth entries share first author Teichmann T and year 2001, and their names point at each other
// as the following and the previous record, so they must stay next to each other. The eleventh
// entry leaves out LA, VI, IP and PG to test empty fields.
constexpr TrickyRecord kRecords[] = {
    {"Prozentzeichen und & im Abstract", R"(PMID- 90000001
TI  - Vaccination coverage in two countries.
LA  - eng
DP  - 2019 Mar
TA  - Euro Surveill
VI  - 24
IP  - 9
PG  - 1800123
AU  - Weber A
AU  - Klein B
AB  - Coverage reached 87% in Germany & 45% in Spain.
)"},
    {"LaTeX-Sonderzeichen im Titel", R"(PMID- 90000002
TI  - Costs_total of #1 drugs: US$ 300 per m^2 ~ 5 & more in {A} and C:\Data\new
      {unclosed.
LA  - eng
DP  - 2018
TA  - Health Econ
VI  - 27
IP  - 4
PG  - 601-10
AU  - Novak P
)"},
    {"Griechische Buchstaben und Zeichen", R"(PMID- 90000003
TI  - α-Synuclein and β-amyloid levels ≤ 5 µg/ml in Parkinson disease.
LA  - eng
DP  - 2021 Jun
TA  - Neurology
VI  - 96
IP  - 22
PG  - e2712-e2720
AU  - Lindqvist E
AB  - Levels were ≥ 2 ± 0.5 pg (p < 0.05, n > 10) at 37 °C, × 2 · 3′ and 5″ ends —
      all Δ values – as expected.
)"},
    {"Anführungszeichen in Titel und Abstract", R"(PMID- 90000004
TI  - The "hygiene hypothesis" revisited.
LA  - eng
DP  - 2016
TA  - Allergy
VI  - 71
IP  - 1
PG  - 1-3
AU  - O'Brien M
AB  - So-called "super-spreaders" drove the outbreak.
)"},
    {"Buchstaben jenseits von ASCII", R"(PMID- 90000005
TI  - Über Nährstoffe in São Paulo und Kırşehir à la carte.
LA  - ger
DP  - 2017 Jan
TA  - Dtsch Med Wochenschr
VI  - 142
IP  - 2
PG  - 99-105
AU  - Müller K
AU  - Ağaoğlu Ş
AU  - Sánchez-Pérez J
AB  - Öffentliche Gesundheit für Kinder und Jugendliche.
)"},
    {"Namenszusätze Jr und 3rd", R"(PMID- 90000006
TI  - Transport proteins in bacteria.
LA  - eng
DP  - 2000
TA  - J Bacteriol
VI  - 182
IP  - 18
PG  - 5029-35
AU  - Saier MH Jr
AU  - Barry CE 3rd
)"},
    {"Gruppenautor und et al.", R"(PMID- 90000007
TI  - Outcomes of hospitalised patients.
LA  - eng
DP  - 2020
TA  - Lancet
VI  - 396
IP  - 10259
PG  - 1345-52
AU  - Smith J
AU  - et al.
CN  - COVID-19 Study Group
)"},
    {"gleicher Schlüssel wie der folgende Datensatz", R"(PMID- 90000008
TI  - Cellular signalling in yeast.
LA  - eng
DP  - 2001 May
TA  - Cell
VI  - 105
IP  - 3
PG  - 301-10
AU  - Teichmann T
AU  - Ross A
)"},
    {"gleicher Schlüssel wie der vorige Datensatz", R"(PMID- 90000009
TI  - Membrane transport in plants.
LA  - eng
DP  - 2001 Oct
TA  - Plant Cell
VI  - 13
IP  - 10
PG  - 2201-12
AU  - Teichmann T
)"},
    {"Auszeichnungen wie <i> und <sup>", R"(PMID- 90000010
TI  - Survival of <i>Escherichia coli</i> O157:H7 at 10<sup>5</sup> CFU in cheese.
LA  - eng
DP  - 2015
TA  - Food Microbiol
VI  - 48
IP  - 1
PG  - 12-20
AU  - Rossi F
AB  - CO<sub>2</sub> levels and <b>strict</b> <u>hygiene</u> kept counts low.
)"},
    {"leere Felder", R"(PMID- 90000011
TI  - Case report.
DP  - 2012
TA  - BMJ Case Rep
AU  - Ng W
)"},
    {"E-Seite und Zeitraum", R"(PMID- 90000012
TI  - Remote consultations during lockdown.
LA  - eng
DP  - 2020 Dec-2021 Jan
TA  - PLoS One
VI  - 15
IP  - 12
PG  - e1234
AU  - Kowalski M
)"},
    {"Minuszeichen, schmale Leerzeichen, T1-Buchstaben", R"(PMID- 90000013
TI  - Guðmundsson's «Þórsmörk» cohort: H₂O at 10⁵ Pa and −4 °C.
LA  - pol
DP  - 2023 Feb
TA  - Pol Arch Intern Med
VI  - 133
IP  - 2
PG  - 16401
AU  - Dąbrowski Ł
AU  - Węgrzyn-Kowalczyk A
AB  - Values fell by −0.5 (95% CI −0.9 to −0.1; n = 1 200); x ∈ [0, ∞), ∗ marks.
)"},
};

}  // namespace

// Callers get the records by index and name, and need no copy of the table.
std::span<const TrickyRecord> TrickyRecords()
{
  // The array has static storage, so the returned span stays valid for the whole run of the
  // program.
  return kRecords;
}
