#pragma once
// Fields of the little-endian file formats the tests write by hand: metafile records, bitmap
// headers, compound-file streams.

#include <QByteArray>
#include <QtEndian>
#include <initializer_list>

template <class Field> QByteArray littleEndian(std::initializer_list<Field> values) {
    QByteArray bytes;
    for (const Field v : values) {
        char field[sizeof(Field)];
        qToLittleEndian(v, field);
        bytes.append(field, sizeof(Field));
    }
    return bytes;
}

inline QByteArray le32(std::initializer_list<quint32> values) {
    return littleEndian(values);
}

inline QByteArray le16(std::initializer_list<quint16> values) {
    return littleEndian(values);
}
