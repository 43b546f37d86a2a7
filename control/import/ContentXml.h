#pragma once
// libxml2 as the content reader uses it: a document type declaration is refused, no entity is
// expanded, nothing is fetched from the network, and every string taken out is capped.

#include "control/import/ShapeSheet.h"

#include <QByteArray>
#include <QString>
#include <libxml/tree.h>
#include <memory>

namespace DrawingViewer {

namespace ContentXml {

struct DocumentFree {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
using Document = std::unique_ptr<xmlDoc, DocumentFree>;

// Whether a document type declaration comes before the root element: such bytes are refused
// unread, so no entity the declaration names is ever parsed.
bool declaresType(const QByteArray& bytes);

// The parsed document; nothing for bytes that are not well-formed XML, declare a document type or
// are larger than a part may be.
Document parse(const QByteArray& bytes);

bool isElement(const xmlNode* node, const char* name);
// The attribute's value, capped; empty when the element has none. `name` is matched without its
// namespace, so "id" finds r:id.
QString attribute(const xmlNode* node, const char* name);
bool hasAttribute(const xmlNode* node, const char* name);
quint32 unsignedAttribute(const xmlNode* node, const char* name, bool* found = nullptr);
// All text within the element, capped.
QString textOf(const xmlNode* node);
// Whether `name` is one of the cells the content uses: the others are never converted or kept,
// as a shape's sheet holds dozens of cells for its geometry and style.
// The cell's name as a string shared by all cells of that name, or nullptr; `length` -1 for a name
// that ends in a zero byte.
const QString* keptCellName(const xmlChar* name, int length = -1);

// The element's first child element of that name, or nullptr.
const xmlNode* childNamed(const xmlNode* node, const char* name);

// The attributes of a page list's entry (a page or a master), alike in a package and an XML drawing.
void readPageAttributes(const xmlNode* entry, PageSheet& page);

} // namespace ContentXml

} // namespace DrawingViewer
