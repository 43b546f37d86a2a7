#pragma once
// Fields of the little-endian file formats the tests write by hand: metafile records, bitmap
// headers, compound-file streams.

#include <QByteArray>
#include <QtEndian>
#include <initializer_list>

inline QByteArray le32(std::initializer_list<quint32> values) {
    QByteArray bytes;
    for (const quint32 v : values) {
        char field[4];
        qToLittleEndian(v, field);
        bytes.append(field, 4);
    }
    return bytes;
}

inline QByteArray le16(std::initializer_list<quint16> values) {
    QByteArray bytes;
    for (const quint16 v : values) {
        char field[2];
        qToLittleEndian(v, field);
        bytes.append(field, 2);
    }
    return bytes;
}
