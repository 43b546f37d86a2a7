#pragma once
// The package a drawing's picture parts are decoded from as its zip member is inflated, through
// libgsf: librevenge inflates a part whole and copies it once more into its stream, and Qt decodes a
// 24-bit bitmap into 32 bits, so a large bitmap read through librevenge held three times its size at
// once. Read here, only the decoded picture is held.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>
#include <optional>

typedef struct _GsfInfile GsfInfile;

namespace DrawingViewer {

class ReadBudget;

class PackagedPictureSource {
public:
    // The package in the file at `path`, or in `bytes`, which outlive the source.
    static PackagedPictureSource ofFile(const QString& path);
    static PackagedPictureSource ofBytes(const QByteArray& bytes);

    // The image in the part at `path` ("visio/media/image1.bmp"), decoded by Qt as the part is read,
    // its bytes counted against `budget` (a null image where the budget refuses them); nothing where
    // the part is not found or holds no image of a format Qt reads, or, with `bitmapFileOnly`, none of a
    // bitmap file, so that the caller reads it another way.
    std::optional<QImage> imageOf(const QString& path, ReadBudget& budget, bool bitmapFileOnly = false);

private:
    struct Unref {
        void operator()(void* object) const;
    };

    PackagedPictureSource(QString path, QByteArray bytes)
        : m_path(std::move(path)), m_bytes(std::move(bytes)) {}
    GsfInfile* package(); // opened on first use; null where libgsf reads no zip package

    QString m_path;
    QByteArray m_bytes;
    bool m_opened = false;
    std::unique_ptr<GsfInfile, Unref> m_package;
};

} // namespace DrawingViewer
