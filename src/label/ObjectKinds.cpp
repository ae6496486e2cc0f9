// The one place that knows every kind of object by its number.
#include "label/ObjectKinds.h"

#include <algorithm>
#include <limits>

namespace {

// Every kind stands in ObjectKinds: the switch names each kind, so that a
// new one fails to compile until it is named here, and each it names must
// stand in the list.
constexpr bool everyKindListed()
{
    for (int type = 0; type <= std::numeric_limits<std::uint8_t>::max(); ++type) {
        const auto kind = TObjectKind(type);
        switch (kind) {
        case TObjectKind::Text:
        case TObjectKind::Image:
        case TObjectKind::BarCode:
        case TObjectKind::Shape:
        case TObjectKind::Line:
            if (std::find(std::begin(ObjectKinds), std::end(ObjectKinds), kind) == std::end(ObjectKinds))
                return false;
            break;
        }
    }
    return true;
}
static_assert(everyKindListed(), "every kind of object stands in ObjectKinds");

}  // namespace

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
