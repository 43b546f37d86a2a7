/*
 * Wraps libxml2's text reader over m_xml, a byte copy the reader reads in place, so the buffer
 * lives as long as the reader. Every move goes through read(), which latches m_failed on a parse
 * error or on any document type or entity node. After that, every read returns false.
 * readNextElement, readNextStartElement and skipCurrentElement share m_atEmptyElement, because
 * libxml2 reports <a/> as a start with no end node.
 */
#include "control/import/PackageXmlReader.h"

#include <libxml/xmlreader.h>

namespace DrawingViewer {

PackageXmlReader::PackageXmlReader(const QByteArray& xml) : m_xml(xml) {
    // Neither XML_PARSE_NOENT nor XML_PARSE_DTDLOAD: entities stay references, which fail the read.
    m_reader =
        xmlReaderForMemory(m_xml.constData(), static_cast<int>(m_xml.size()), nullptr, nullptr,
                           XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_COMPACT);
    // A reader that cannot be created counts as failed, so read() never calls into it.
    m_failed = m_reader == nullptr;
}

PackageXmlReader::~PackageXmlReader() {
    if (m_reader) {
        xmlFreeTextReader(m_reader);
    }
}

int PackageXmlReader::nodeType() const {
    return xmlTextReaderNodeType(m_reader);
}

bool PackageXmlReader::read() {
    if (m_failed) {
        return false;
    }
    const int result = xmlTextReaderRead(m_reader);
    // xmlTextReaderRead gives 1 for a node, 0 at the end and -1 on an error; only -1 marks
    // failure, so hasError stays false at a clean end.
    if (result < 0) {
        m_failed = true;
    }
    if (result != 1) {
        return false;
    }
    const int type = nodeType();
    if (type == XML_READER_TYPE_DOCUMENT_TYPE || type == XML_READER_TYPE_ENTITY_REFERENCE ||
        type == XML_READER_TYPE_ENTITY) {
        m_failed = true;
        return false;
    }
    return true;
}

bool PackageXmlReader::readNextElement() {
    // Cleared first so that a search that finds nothing leaves no stale flag.
    m_atEmptyElement = false;
    while (read()) {
        if (nodeType() == XML_READER_TYPE_ELEMENT) {
            m_atEmptyElement = xmlTextReaderIsEmptyElement(m_reader) == 1;
            return true;
        }
    }
    return false;
}

bool PackageXmlReader::readNextStartElement() {
    // The element just entered was <x/>: it has no children and no end node, so reading its
    // children ends at once.
    if (m_atEmptyElement) {
        m_atEmptyElement = false;
        return false;
    }
    while (read()) {
        const int type = nodeType();
        if (type == XML_READER_TYPE_ELEMENT) {
            m_atEmptyElement = xmlTextReaderIsEmptyElement(m_reader) == 1;
            return true;
        }
        if (type == XML_READER_TYPE_END_ELEMENT) {
            // The first end tag met closes the element the reader stood on, provided each child
            // was read or skipped to its end.
            return false;
        }
    }
    return false;
}

void PackageXmlReader::skipCurrentElement() {
    if (m_atEmptyElement) {
        m_atEmptyElement = false;
        return;
    }
    // The depth of the start tag; its own end tag reports the same depth, while nested end tags
    // report deeper ones.
    const int depth = xmlTextReaderDepth(m_reader);
    while (read()) {
        if (nodeType() == XML_READER_TYPE_END_ELEMENT && xmlTextReaderDepth(m_reader) == depth) {
            return;
        }
    }
}

QString PackageXmlReader::name() const {
    const xmlChar* name = xmlTextReaderConstLocalName(m_reader);
    return name ? QString::fromUtf8(reinterpret_cast<const char*>(name)) : QString();
}

QString PackageXmlReader::attribute(const char* name) const {
    // xmlTextReaderGetAttribute returns a copy the caller must free, hence the xmlFree after
    // conversion.
    xmlChar* value = xmlTextReaderGetAttribute(m_reader, reinterpret_cast<const xmlChar*>(name));
    if (!value) {
        return {};
    }
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

} // namespace DrawingViewer
