#pragma once

#include "core/ZipArchive.h"

#include <QString>
#include <QXmlStreamReader>

#include <memory>

// The XML of one part of a workbook, read as it is unpacked: the part is
// never held whole. QXmlStreamReader reads no outside entities; a document
// type declaration, which no workbook holds and which could declare
// entities that grow into gigabytes, is refused.
class TWorkbookXml {
public:
    // An XML part of the archive; Error() says why when it cannot be read.
    TWorkbookXml(TZipArchive &archive, const QString &part);

    // The next token, more of the part unpacked as the reader needs it;
    // false at the end of the document or on an error (Error() says which).
    bool Next();
    QXmlStreamReader &Xml() { return m_xml; }
    bool AtStart(QStringView name) const { return m_xml.isStartElement() && m_xml.name() == name; }
    bool AtEnd(QStringView name) const { return m_xml.isEndElement() && m_xml.name() == name; }
    // The text of the element just started, up to its end, with the text of
    // the elements inside it; elements named skip are passed by whole. A
    // text longer than MaxTextLength is cut after it: too long for a field
    // in any case.
    static constexpr qsizetype MaxTextLength = 64 * 1024;
    QString ElementText(QStringView skip = {});
    // Passes by the element just started, up to its end.
    void SkipElement();
    // Why the reading stopped before the end; empty when it did not.
    const QString &Error() const { return m_error; }
    const QString &Part() const { return m_part; }

private:
    QString m_part;
    std::unique_ptr<TZipArchive::TPart> m_reader;
    QXmlStreamReader m_xml;
    QString m_error;
};
