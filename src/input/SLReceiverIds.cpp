#include "input/SLReceiverIds.h"

#include "log/UTLog.h"
#include "model/SLFilePathManager.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>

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
    const std::optional<QString> path = SLFilePathManager::filePath(QString::fromLatin1(kFileName));
    if (!path || !QFileInfo::exists(*path))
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

std::string SLReceiverIds::udevRule(const std::vector<UsbId>& ids) {
    std::string rule = "# Lets the user at the desktop open the Varia Zodivozuz receiver without root.\n"
                       "# Save as /etc/udev/rules.d/70-stagelume-receiver.rules, then run\n"
                       "# \"sudo udevadm control --reload\" and plug the receiver in again.\n";
    for (const UsbId& id : ids)
        rule += QStringLiteral("SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"%1\", ATTRS{idProduct}==\"%2\", "
                               "TAG+=\"uaccess\"\n")
                    .arg(hex(id.vendorId), hex(id.productId))
                    .toStdString();
    return rule;
}
