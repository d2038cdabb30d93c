/*
 * Turns the modem's raw identification answer into a series code and a firmware code, and such a
 * pair into the Russian texts for the information tab. The pair links the two tables: a code
 * spelled differently in one of them would leave an identified modem without its texts. Both
 * tables are built on the first call and kept for the rest of the run, so the returned references
 * stay valid.
 */
#include "tuner/core/firmware/identification_table.h"

namespace tuner {

// Spaces and hyphens count in the answer texts: "ver. 31 --V90" has a space before the hyphens,
// "ver. 28a--V90" has none. The hyphen right after "T11" also keeps the 11b row from matching an
// answer of 11ab, which reads "T11a-".
const std::array<IdRow, 16>& IdentificationTable() {
  static const std::array<IdRow, 16> table = {{
      {"R7.120T11a-V90_2M_DLS", "KTRV1", "11ab"},
      {"XE_beta12a-V90_2M_DLS", "KTRV1", "12ab"},
      {"XE_beta13a-V90_2M_DLS", "KTRV1", "13ab"},
      {"XE_FR-V90_2M_DLS", "KTRV1", "ofr"},
      {"R7.120T11-V90_2M_DLS", "KTRV1", "11b"},
      {"V2.200-V90_2M_DLS", "KTRV1", "2200"},
      {"ACF3_V1.702.OR1-V92_P21_FSH", "KTRV2", "or1"},
      {"ACF3_QE.BETA35--V92_P21_FSH", "Dashrel", "QE.beta35"},
      {"ACF3 pilot ver. 28a--V90_P21_FSH", "KTRV2", "28a"},
      {"ACF3 pilot ver. 29a--V90_P21_FSH", "KTRV2", "29a"},
      {"ACF3 pilot ver. 30a--V90_P21_FSH", "KTRV2", "30a"},
      {"ACF3 pilot ver. 31 --V90_P21_FSH", "KTRV2", "31"},
      {"ACF3 pilot ver. 32 --V90_P21_FSH", "KTRV2", "32"},
      {"ACF3 pilot ver. 33a--V90_P21_FSH", "KTRV2", "33a"},
      {"Dashrel@56 k Xandor Edition OR2 --V92_P21_FSH", "Dashrel", "OR2"},
      {"Dashrel@56k XE.beta35 --V92_P21_FSH", "Dashrel", "XE.beta35"},
  }};
  return table;
}

std::optional<IdRow> IdentifyAnswer(const QByteArray& buffer) {
  // The loop does not stop at a match, so with two known texts in the buffer the later table row
  // wins, wherever the texts stand in the buffer. StoreIdentification makes the same choice with
  // its own loop; a change to one must be made in the other.
  std::optional<IdRow> found;
  for (const IdRow& row : IdentificationTable())
    if (buffer.contains(row.answer_text)) found = row;
  return found;
}

// Each pair of codes occurs once, so the order of these rows does not affect the lookup.
const std::array<DisplayRow, 16>& DisplayTable() {
  static const QString ktrv1 = QStringLiteral("серия KTRV1");
  static const QString ktrv2 = QStringLiteral("серия KTRV2");
  static const QString dashrel = QStringLiteral("серия Dashrel56@k Ext");
  // 28а, 29а and 30а end in the Cyrillic letter а; 33a in the Latin one.
  static const std::array<DisplayRow, 16> table = {{
      {"KTRV1", "11b", ktrv1, QStringLiteral("русская версия beta 11")},
      {"KTRV1", "11ab", ktrv1, QStringLiteral("русская версия beta 11a")},
      {"KTRV1", "12ab", ktrv1, QStringLiteral("русская версия beta 12a")},
      {"KTRV1", "13ab", ktrv1, QStringLiteral("русская версия beta 13a")},
      {"KTRV1", "ofr", ktrv1, QStringLiteral("русская версия финальный релиз")},
      {"KTRV1", "2200", ktrv1, QStringLiteral("базовая версия 2.200")},
      {"KTRV2", "or1", ktrv2, QStringLiteral("первый официальный релиз")},
      {"Dashrel", "QE.beta35", dashrel, QStringLiteral("Qirel Edition.beta35")},
      {"Dashrel", "XE.beta35", dashrel, QStringLiteral("Xandor Edition. Beta 35")},
      {"Dashrel", "OR2", dashrel, QStringLiteral("второй официальный релиз")},
      {"KTRV2", "28a", ktrv2, QStringLiteral("русская версия beta 28\u0430")},
      {"KTRV2", "29a", ktrv2, QStringLiteral("русская версия beta 29\u0430")},
      {"KTRV2", "30a", ktrv2, QStringLiteral("русская версия beta 30\u0430")},
      {"KTRV2", "31", ktrv2, QStringLiteral("русская версия beta 31")},
      {"KTRV2", "32", ktrv2, QStringLiteral("русская версия beta 32")},
      {"KTRV2", "33a", ktrv2, QStringLiteral("русская версия beta 33a")},
  }};
  return table;
}

std::optional<DisplayRow> DisplayRowFor(const QString& modem, const QString& version) {
  // Both codes must fit the same row: "KTRV2" with "11b" finds nothing, though each code is known
  // by itself.
  for (const DisplayRow& row : DisplayTable())
    if (row.modem == modem && row.version == version) return row;
  return std::nullopt;
}

}  // namespace tuner
