#pragma once
// Compound files and zip packages that the control's tests write with libgsf: a container of named
// parts, each name a path whose folders are made as needed.

#include <QByteArray>
#include <vector>

namespace GsfContainers {

struct Part {
    QByteArray name; // folders and the entry joined by '/'
    QByteArray bytes;
};

QByteArray compoundFile(const std::vector<Part>& parts);
QByteArray zipPackage(const std::vector<Part>& parts);

} // namespace GsfContainers
