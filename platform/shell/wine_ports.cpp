/*
 * Points Wine's COM links at a device in two steps. WinePortChangeFor() inspects the prefix, the
 * device path and whatever stands in the link's place, then returns a plan or throws.
 * ApplyWinePortChange() carries that plan out with symlink() and rename(), trusting its kind and
 * paths without repeating the checks. HasStableComLink() stands apart from both and only reads the
 * links. Paths reach the system calls through Encoded(), and SystemText() words their failures.
 */
#include "platform/shell/wine_ports.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "platform/error.h"

namespace platform::shell {
namespace {

QByteArray Encoded(const QString& path) { return QFile::encodeName(path); }

// Reads errno, so call it before anything else that may change errno.
QString SystemText() { return QString::fromLocal8Bit(strerror(errno)); }

// The target of the link at `path`, as written; empty when it cannot be read.
QString LinkTarget(const QString& path) {
  QByteArray target(4096, '\0');
  const ssize_t length = ::readlink(Encoded(path).constData(), target.data(), target.size());
  if (length <= 0) return {};
  // readlink() adds no terminating zero, so its returned length marks the end.
  target.truncate(length);
  return QFile::decodeName(target);
}

// The node `path` leads to, links followed; empty when it leads nowhere.
QString Resolved(const QString& path) { return QFileInfo(path).canonicalFilePath(); }

QString DosDevices(const QString& prefix) { return prefix + QStringLiteral("/dosdevices"); }

void CheckPrefix(const QString& prefix) {
  if (!QDir::isAbsolutePath(prefix))
    throw Error(QStringLiteral("Папка Wine «%1» названа не полным путём: WINEPREFIX должен "
                               "начинаться с /")
                    .arg(prefix));
  const QFileInfo folder(prefix);
  if (!folder.exists())
    throw Error(QStringLiteral("Папки Wine %1 нет: запустите Wine один раз (например, winecfg), "
                               "чтобы он её создал, и повторите")
                    .arg(prefix));
  if (!folder.isDir()) throw Error(QStringLiteral("%1 — не папка Wine: это файл").arg(prefix));
  if (!QFileInfo(DosDevices(prefix)).isDir())
    throw Error(QStringLiteral("В %1 нет папки dosdevices: это не папка Wine. Запустите Wine "
                               "один раз (например, winecfg), чтобы он её подготовил")
                    .arg(prefix));
}

// Asked with the effective ids, as the link will be made with them.
void CheckWritable(const QString& folder) {
  // Adding a name to a folder takes both write and search permission.
  if (::faccessat(AT_FDCWD, Encoded(folder).constData(), W_OK | X_OK, AT_EACCESS) != 0)
    throw Error(QStringLiteral("В папку %1 нельзя писать (%2): ссылку COM-порта в ней не создать")
                    .arg(folder, SystemText()));
}

}  // namespace

QString WinePrefix() {
  const QString prefix = qEnvironmentVariable("WINEPREFIX");
  if (!prefix.isEmpty()) return prefix;
  return QDir::homePath() + QStringLiteral("/.wine");
}

QString WineComLink(const QString& prefix, int com) {
  return DosDevices(prefix) + QStringLiteral("/com%1").arg(com);
}

WinePortChange WinePortChangeFor(const QString& prefix, int com, const QString& device,
                                 bool force) {
  // Only the form of the path is checked: a link may be planned to a device that is not plugged
  // in.
  if (!QDir::isAbsolutePath(device))
    throw Error(QStringLiteral("Устройство COM%1 «%2» названо не полным путём: Wine его не "
                               "найдёт")
                    .arg(com)
                    .arg(device));
  CheckPrefix(prefix);
  WinePortChange change;
  change.link = WineComLink(prefix, com);
  change.device = device;
  struct stat status {};
  // lstat() looks at the link itself, so a link to an unplugged device counts as present, not as
  // ENOENT.
  if (::lstat(Encoded(change.link).constData(), &status) != 0) {
    if (errno != ENOENT)
      throw Error(QStringLiteral("%1 не прочитать: %2").arg(change.link, SystemText()));
    CheckWritable(DosDevices(prefix));
    change.kind = WinePortChange::Kind::kCreate;
    return change;
  }
  if (S_ISREG(status.st_mode))
    throw Error(QStringLiteral("%1 — обычный файл, а не ссылка на устройство: он оставлен как "
                               "есть. Если он не нужен, удалите его и повторите")
                    .arg(change.link));
  if (!S_ISLNK(status.st_mode))
    throw Error(
        QStringLiteral("%1 — не ссылка на устройство: он оставлен как есть").arg(change.link));
  change.previous = LinkTarget(change.link);
  // The text is compared, so this holds even while the device is absent, and it returns before the
  // folder's write permission is asked for.
  if (change.previous == device) {
    change.kind = WinePortChange::Kind::kUnchanged;
    return change;
  }
  change.kind = WinePortChange::Kind::kReplace;
  // A relative target is resolved from the link's folder, as Wine resolves it.
  const QString previous_node = Resolved(QDir(DosDevices(prefix)).filePath(change.previous));
  // With a link to /dev/ttyUSB0 and a device path under /dev/serial/by-id that leads to the same
  // node, both resolve alike and no force is needed. A path that leads nowhere resolves to an
  // empty string; without the first test, two dead paths would pass for one device.
  const bool same_device = !previous_node.isEmpty() && previous_node == Resolved(device);
  if (!same_device && !force)
    throw Error(QStringLiteral("%1 уже ведёт на %2, а не на устройство модема %3: ссылка "
                               "оставлена как есть. Чтобы заменить её, повторите с --force")
                    .arg(change.link, change.previous, device));
  CheckWritable(DosDevices(prefix));
  return change;
}

void ApplyWinePortChange(const WinePortChange& change) {
  const QByteArray device = Encoded(change.device);
  const QByteArray link = Encoded(change.link);
  switch (change.kind) {
    case WinePortChange::Kind::kUnchanged:
      return;
    case WinePortChange::Kind::kCreate:
      // symlink() never overwrites: if something has taken the name since the plan was made, it
      // fails with EEXIST and this throws.
      if (::symlink(device.constData(), link.constData()) != 0)
        throw Error(QStringLiteral("Ссылку %1 не создать: %2").arg(change.link, SystemText()));
      return;
    case WinePortChange::Kind::kReplace:
      break;
  }
  // The new link beside the old one, under a name of its own, then renamed over it.
  const QFileInfo info(change.link);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QString name =
        QStringLiteral(".%1.%2").arg(info.fileName()).arg(QRandomGenerator::global()->generate());
    // For com5, a name such as .com5.123. Using the link's own folder keeps the rename within one
    // file system, which rename() requires.
    const QByteArray temporary = Encoded(info.dir().filePath(name));
    if (::symlink(device.constData(), temporary.constData()) != 0) {
      if (errno == EEXIST) continue;
      throw Error(QStringLiteral("Ссылку %1 не заменить: %2").arg(change.link, SystemText()));
    }
    if (::rename(temporary.constData(), link.constData()) != 0) {
      // Taken before unlink(), which may change errno.
      const QString reason = SystemText();
      ::unlink(temporary.constData());
      throw Error(QStringLiteral("Ссылку %1 не заменить: %2").arg(change.link, reason));
    }
    return;
  }
  throw Error(
      QStringLiteral("Ссылку %1 не заменить: нет свободного временного имени").arg(change.link));
}

bool HasStableComLink(const QString& prefix) {
  static const QRegularExpression com_link(QStringLiteral("^com\\d+$"));
  const QDir devices(DosDevices(prefix));
  // System keeps links that lead nowhere in the list, such as one whose adapter is unplugged.
  for (const QString& name : devices.entryList(QDir::System | QDir::Files)) {
    if (!com_link.match(name).hasMatch()) continue;
    // The target is tested as written; resolved, it would become the kernel node and lose the
    // prefix looked for.
    const QString target = LinkTarget(devices.filePath(name));
    if (target.startsWith(QLatin1String("/dev/serial/by-id/")) ||
        target.startsWith(QLatin1String("/dev/serial/by-path/")))
      return true;
  }
  return false;
}

}  // namespace platform::shell
