// The one place that knows every kind of object by its number.
#include "label/ObjectKinds.h"

std::unique_ptr<TStickyObject> NewStickyObject(TObjectKind kind, const TObjectParent &parent)
{
    switch (kind) {
    case TObjectKind::Text:
        return std::make_unique<TStickyText>(parent);
    case TObjectKind::Image:
        return std::make_unique<TStickyImage>(parent);
    case TObjectKind::BarCode:
        return std::make_unique<TStickyBarCode>(parent);
    case TObjectKind::Shape:
        return std::make_unique<TStickyShape>(parent);
    case TObjectKind::Line:
        return std::make_unique<TStickyLine>(parent);
    }
    // A number that no kind has, as a file may give it.
    return nullptr;
}
