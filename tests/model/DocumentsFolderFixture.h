#pragma once

#include "model/SLPropertyList.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>

// A pointer-style record.
inline QVariantMap style(qulonglong id, qulonglong tag, const QString& imageName) {
    return {{"_id", QVariant::fromValue(id)}, {"tag", QVariant::fromValue(tag)}, {"image_name", imageName}};
}

// Every test gets its own $XDG_DATA_HOME, so the documents folder starts empty, and a place for a
// default settings file of its own.
class DocumentsFolderFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        hadXdg_ = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        savedXdg_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", root_.filePath(QStringLiteral("data")).toUtf8());
    }
    void TearDown() override {
        if (hadXdg_)
            qputenv("XDG_DATA_HOME", savedXdg_);
        else
            qunsetenv("XDG_DATA_HOME");
    }

    QString documentsFolder() const {
        return root_.filePath(QStringLiteral("data/Stagelume for Varia Zodivozuz"));
    }
    QString settingsFile() const { return documentsFolder() + QStringLiteral("/DeviceSetting.plist"); }
    QString inDocuments(const QString& name) const { return documentsFolder() + QLatin1Char('/') + name; }

    // A default settings file with these tables; a table given as an invalid QVariant is left out.
    QString writeDefaults(const QVariant& devices, const QVariant& styles, qulonglong version = 1) {
        QVariantMap root{{"Version", QVariant::fromValue(version)}};
        if (devices.isValid())
            root.insert("Device_Status", devices);
        if (styles.isValid())
            root.insert("Pointer_Style", styles);
        return writeFile(root_.filePath(QStringLiteral("NativeDeviceSetting.plist")),
                         SLPropertyList::xmlData(root));
    }
    QString writeDefaults() { return writeDefaults(QVariantList(), builtInStyles()); }

    static QVariantList builtInStyles() {
        return {style(1, 0, "pointer_laser_red"), style(2, 0, "pointer_arrow"), style(3, 2, "pointer_add")};
    }

    static QString writeFile(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        file.write(bytes);
        return path;
    }
    // A PNG of that size.
    static QByteArray pictureBytes(QSize size = QSize(8, 8)) {
        QImage picture(size, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(picture.save(&buffer, "PNG"));
        return buffer.data();
    }
    static QByteArray readFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QVariantMap settingsOnDisk() const {
        return SLPropertyList::readFile(settingsFile()).value_or(QVariant()).toMap();
    }

    QTemporaryDir root_;

  private:
    bool hadXdg_ = false;
    QByteArray savedXdg_;
};

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QVariant& value, std::ostream* os) {
    *os << SLPropertyList::description(value).toStdString();
}
inline void PrintTo(const QVariantMap& value, std::ostream* os) {
    PrintTo(QVariant(value), os);
}

inline QVariant u(qulonglong value) {
    return QVariant::fromValue(value);
}
