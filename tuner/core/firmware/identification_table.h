// The modem's ATI3 answers that name a known firmware build, and how the information tab names
// each series and firmware. Plain data, checked without a window.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

#include "tuner/core/session/request.h"

namespace tuner {

// The identification's read, "ATI3".
inline constexpr request::Read kIdentificationRead{request::kIdentification, 20};

struct IdRow {
  QByteArray answer_text;  // searched anywhere in the answer, byte for byte
  QString modem;           // series code stored as `modem`
  QString version;         // firmware code stored as `version`
};

// Rows in the order they are tried.
const std::array<IdRow, 16>& IdentificationTable();

// The last row whose text occurs in `buffer` (the modem's raw bytes), as the store keeps the
// values of the last match; nullopt when none occurs.
std::optional<IdRow> IdentifyAnswer(const QByteArray& buffer);

struct DisplayRow {
  QString modem;
  QString version;
  QString series;    // for the series label
  QString firmware;  // for the firmware label
};

const std::array<DisplayRow, 16>& DisplayTable();

// The row whose codes both equal the stored ones exactly; nullopt for any other combination.
std::optional<DisplayRow> DisplayRowFor(const QString& modem, const QString& version);

// The maker label once a display row applies.
inline const QString kMakerText = QStringLiteral("производства компании Zentrik");

}  // namespace tuner
