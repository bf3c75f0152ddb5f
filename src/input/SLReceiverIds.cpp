#include "input/SLReceiverIds.h"

#include "log/UTLog.h"
#include "model/SLFilePathManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>

#include <unistd.h>

#include <climits>

namespace {

QString hex(int32_t id) {
    return QStringLiteral("%1").arg(id, 4, 16, QLatin1Char('0'));
}

// "1209:5a5d": one to four hex digits each, neither 0.
std::optional<UsbId> pairOf(const QByteArray& line) {
    static const QRegularExpression pattern(QStringLiteral("^([0-9A-Fa-f]{1,4}):([0-9A-Fa-f]{1,4})$"));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(line));
    if (!match.hasMatch())
        return std::nullopt;
    const UsbId id{match.captured(1).toInt(nullptr, 16), match.captured(2).toInt(nullptr, 16)};
    if (id.vendorId == 0 || id.productId == 0)
        return std::nullopt;
    return id;
}

} // namespace

std::optional<std::vector<UsbId>> SLReceiverIds::parse(const QByteArray& text, QString& error) {
    std::vector<UsbId> ids;
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype comment = lines[i].indexOf('#');
        const QByteArray line = (comment < 0 ? lines[i] : lines[i].left(comment)).trimmed();
        if (line.isEmpty())
            continue;
        const std::optional<UsbId> id = pairOf(line);
        if (!id) {
            error =
                QStringLiteral("line %1: \"%2\" is not a vendor:product pair of hex USB ids (like 1209:5a5d)")
                    .arg(i + 1)
                    .arg(QString::fromUtf8(line.left(80)));
            return std::nullopt;
        }
        if (std::find(ids.begin(), ids.end(), *id) == ids.end())
            ids.push_back(*id);
    }
    return ids.empty() ? builtIn() : ids;
}

std::vector<UsbId> SLReceiverIds::read(QString& error) {
    // Looked for without making the documents folder: `--print-udev-rule` leaves no trace.
    const QString folder = SLFilePathManager::documentFolderPath();
    if (!QFileInfo::exists(folder + QLatin1Char('/') + QLatin1String(kFileName)))
        return builtIn();
    const std::optional<QString> path = SLFilePathManager::filePath(QString::fromLatin1(kFileName));
    if (!path)
        return builtIn();
    QFile file(*path);
    // A settings file is small; anything much larger is not one.
    constexpr qint64 kLargest = 64 * 1024;
    if (!SLFilePathManager::holdsRegularFile(QString::fromLatin1(kFileName)) ||
        !file.open(QIODevice::ReadOnly) || file.size() > kLargest) {
        error = QStringLiteral("%1: cannot be read as a small text file").arg(*path);
        return builtIn();
    }
    const std::optional<std::vector<UsbId>> ids = parse(file.readAll(), error);
    if (!ids) {
        error = QStringLiteral("%1: %2").arg(*path, error);
        return builtIn();
    }
    return *ids;
}

std::vector<UsbId> SLReceiverIds::load() {
    QString error;
    const std::vector<UsbId> ids = read(error);
    if (!error.isEmpty())
        UTLogAlert("%@; the built-in receiver %@:%@ is used", error, hex(kSLReceiverVendorId),
                   hex(kSLReceiverProductId));
    return ids;
}

std::optional<std::string> SLReceiverIds::installedUdevRule() {
    char program[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", program, sizeof program - 1);
    if (n <= 0)
        return std::nullopt;
    // bin/stagelume beside lib/udev/rules.d, as the install puts them.
    const QString rule =
        QFileInfo(QString::fromLocal8Bit(program, n))
            .dir()
            .absoluteFilePath(QStringLiteral("../lib/udev/rules.d/") + QLatin1String(kUdevRuleName));
    if (!QFileInfo::exists(rule))
        return std::nullopt;
    return QFileInfo(rule).canonicalFilePath().toStdString();
}

std::string SLReceiverIds::udevRule(const std::vector<UsbId>& ids) {
    return udevRule(ids, installedUdevRule());
}

std::string SLReceiverIds::udevRule(const std::vector<UsbId>& ids,
                                    const std::optional<std::string>& installed) {
    const std::string builtInPair =
        (hex(kSLReceiverVendorId) + ':' + hex(kSLReceiverProductId)).toStdString();
    std::string rule = "# Lets the user at the desktop open Varia Zodivozuz receivers with these USB ids\n"
                       "# without root.\n";
    if (installed)
        rule += "# The package's rule, " + *installed + ", covers the receiver " + builtInPair +
                ";\n# this one is for receivers with other ids (named in " + kFileName + ").\n";
    rule += std::string("# Save it as /etc/udev/rules.d/") + kUdevRuleName +
            " (it takes the place of the\n"
            "# package's rule), then run \"sudo udevadm control --reload\" and plug the receiver in\n"
            "# again.\n";
    for (const UsbId& id : ids)
        rule += QStringLiteral("SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"%1\", ATTRS{idProduct}==\"%2\", "
                               "TAG+=\"uaccess\"\n")
                    .arg(hex(id.vendorId), hex(id.productId))
                    .toStdString();
    return rule;
}
