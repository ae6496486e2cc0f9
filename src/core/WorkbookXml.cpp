/*
 * Pulls XML tokens from one part of an archive, feeding the parser a piece at a time when it runs
 * dry. The element helpers advance through the same loop, so they share its position and its
 * error. False ends a complete document and a failed one alike; the error text tells them apart.
 */
#include "core/WorkbookXml.h"

#include <QCoreApplication>

TWorkbookXml::TWorkbookXml(TZipArchive &archive, const QString &part) : m_part(part)
{
    m_reader = archive.OpenPart(part, &m_error);
}

bool TWorkbookXml::Next()
{
    while (m_error.isEmpty() && m_reader) {
        const QXmlStreamReader::TokenType token = m_xml.readNext();
        if (token == QXmlStreamReader::DTD) {
            m_error = QCoreApplication::translate("WorkbookXml",
                                                  "dio %1 ima definiciju tipa dokumenta (DTD), a "
                                                  "radne knjige je nemaju")
                          .arg(m_part);
            return false;
        }
        if (token == QXmlStreamReader::EndDocument)
            return false;
        if (token != QXmlStreamReader::Invalid)
            return true;
        // Running out of input is the one recoverable parser error: readNext resumes once data is
        // added. The first call also passes here, as nothing has been added yet.
        if (m_xml.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
            m_error = QCoreApplication::translate("WorkbookXml", "dio %1 nije ispravan XML (redak %2: %3)")
                          .arg(m_part, QString::number(m_xml.lineNumber()), m_xml.errorString());
            return false;
        }
        const auto piece = m_reader->Next();
        if (!piece) {
            m_error = m_reader->Error();
            return false;
        }
        if (piece->isEmpty()) {
            m_error = QCoreApplication::translate("WorkbookXml", "dio %1 prekinut je prije kraja").arg(m_part);
            return false;
        }
        m_xml.addData(*piece);
    }
    return false;
}

// Starts on the element's start tag and stops on its end tag. Text 1, a child holding 2 and a
// skipped child holding 3 give "12".
QString TWorkbookXml::ElementText(QStringView skip)
{
    QString text;
    int depth = 1;
    while (depth > 0 && Next()) {
        if (m_xml.isStartElement()) {
            // SkipElement consumes the child's end tag too, so depth must stay as it is.
            if (!skip.isEmpty() && m_xml.name() == skip)
                SkipElement();
            else
                ++depth;
        } else if (m_xml.isEndElement()) {
            --depth;
        } else if (m_xml.isCharacters() && text.size() <= MaxTextLength) {
            // Tested before appending, so the last run may pass the limit; later text is dropped
            // but still read, to reach the end tag.
            text += m_xml.text();
        }
    }
    return text;
}

void TWorkbookXml::SkipElement()
{
    int depth = 1;
    while (depth > 0 && Next())
        depth += m_xml.isStartElement() ? 1 : m_xml.isEndElement() ? -1 : 0;
}
