/*
 * Names a found modem, looks for an instance already attached to a port, and writes new instances
 * under the class key. InstanceOnPort opens the instance keys one by one, whereas InstallModems
 * does its lookup and its writes inside a single hive edit, so the free names it picks and the
 * keys it creates belong together. The AttachedTo text it writes is what InstanceOnPort later
 * compares.
 */
#include "tuner/core/modems/modem_install.h"

#include "platform/error.h"
#include "platform/registry/registry.h"
#include "tuner/core/firmware/identification_table.h"
#include "tuner/core/modems/modem_class.h"

namespace tuner {
namespace {

using platform::registry::Access;
using platform::registry::EditOutcome;
using platform::registry::HiveEdit;
using platform::registry::Key;

const QString kModel = QStringLiteral("Model");
const QString kAttachedTo = QStringLiteral("AttachedTo");

QString PortName(int com) { return QStringLiteral("COM%1").arg(com); }

}  // namespace

QString InstalledModelName(const QByteArray& answer_bytes, const QString& answer_text, int com) {
  // The table is matched as the session's response buffer holds the answer: line ends dropped.
  QByteArray buffer = answer_bytes;
  buffer.removeIf([](char c) { return c == '\r' || c == '\n'; });
  if (const auto row = IdentifyAnswer(buffer)) return QStringLiteral("Zentrik ") + row->modem;
  if (!answer_text.trimmed().isEmpty()) return answer_text.trimmed();
  return QStringLiteral("Модем на %1").arg(PortName(com));
}

std::optional<QString> InstanceOnPort(const QString& class_key, int com) {
  const auto classes = Key::Open(class_key, Access::kRead);
  if (!classes) return std::nullopt;
  for (const QString& name : classes->SubKeyNames()) {
    const auto instance = Key::Open(class_key + QLatin1Char('\\') + name, Access::kRead);
    std::optional<QString> port;
    try {
      port = instance ? instance->ReadString(kAttachedTo) : std::nullopt;
    } catch (const platform::Error&) {
      continue;  // hand-edited to another type: attached to no port we know
    }
    // A hand-written "com3" counts as COM3, so a difference in case does not hide an installed
    // modem.
    if (port && port->compare(PortName(com), Qt::CaseInsensitive) == 0) return name;
  }
  return std::nullopt;
}

std::optional<QStringList> InstallModems(const QString& class_key,
                                         const std::vector<ModemToInstall>& modems) {
  QStringList names;
  const EditOutcome outcome = platform::registry::EditHive([&](HiveEdit& hive) {
    QStringList taken = hive.SubKeyNames(class_key);
    for (const ModemToInstall& modem : modems) {
      // Starting from 0 for each modem fills the gaps: with 0000 and 0002 taken, two modems get
      // 0001 and 0003.
      int index = 0;
      while (taken.contains(InstanceKeyName(index), Qt::CaseInsensitive)) ++index;
      const QString instance = InstanceKeyPath(class_key, index);
      hive.CreateKey(instance);
      hive.WriteString(instance, kModel, modem.model);
      hive.WriteString(instance, kAttachedTo, PortName(modem.com));
      hive.WriteString(instance, kUserInitValue, {});
      // `taken` was read once before the loop, so a name just used must be added or the next modem
      // would get it too.
      taken << InstanceKeyName(index);
      names << InstanceKeyName(index);
    }
  });
  // An unchanged hive is a success only when there was nothing to install; the result is then an
  // empty list.
  if (outcome != EditOutcome::kSaved && !(outcome == EditOutcome::kUnchanged && modems.empty()))
    return std::nullopt;
  return names;
}

std::optional<QString> InstallModem(const QString& class_key, const QString& model, int com) {
  const auto names = InstallModems(class_key, {{model, com}});
  if (!names) return std::nullopt;
  return names->value(0);
}

}  // namespace tuner
