#pragma once

#include "label/StickyObject.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>
#include <vector>

class QMimeData;

// Label objects on the clipboard, between designs and between windows: the
// objects as a definition file holds them, and the bytes of their pictures.
struct TCopiedObjects {
    QString Definition;
    std::map<std::int32_t, QByteArray> Pictures;  // by the source object's tag
    std::map<std::int32_t, QString> PictureSuffixes;
};

// The MIME type of copied label objects.
inline constexpr char ObjectsMimeType[] = "application/x-tessavo-objects";

// The objects as they would be copied; pictures are read from the data
// folder.
TCopiedObjects CopyObjects(const std::vector<const TStickyObject *> &objects, const QString &dataFolder);
QMimeData *ObjectsMimeData(const TCopiedObjects &copied);
// nullopt when the data holds no label objects.
std::optional<TCopiedObjects> ObjectsFromMimeData(const QMimeData *data);
