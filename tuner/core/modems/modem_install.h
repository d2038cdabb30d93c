// Installing a found modem the way the system installs one: the next instance key of the modem
// class key, with "Model", "AttachedTo" and an empty user init string, so that the selection
// dialog lists it and the init string group works on it at once.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace tuner {

// The "Model" of a modem that answered ATI3 with `answer_bytes` (as received): "Zentrik <series>"
// where the identification table knows the answer, else the modem's own answer text, else a
// name made from its port.
QString InstalledModelName(const QByteArray& answer_bytes, const QString& answer_text, int com);

// The name ("0002") of the instance of `class_key` whose "AttachedTo" is COM<com>; nullopt when
// no instance is attached there.
std::optional<QString> InstanceOnPort(const QString& class_key, int com);

struct ModemToInstall {
  QString model;
  int com = 0;
};

// Creates one instance of `class_key` per modem, each the lowest unused (the dialog lists
// instances 0 to N-1, so a gap is filled first), with all their values, in one save under the
// writers' lock: all or nothing. Returns their names in the order of `modems`; nullopt when the
// hive cannot be written, in which case nothing was created. Throws for a hive that cannot be
// parsed.
std::optional<QStringList> InstallModems(const QString& class_key,
                                         const std::vector<ModemToInstall>& modems);

// InstallModems() of one modem.
std::optional<QString> InstallModem(const QString& class_key, const QString& model, int com);

}  // namespace tuner
