#include "barcode/Code128Sets.h"

#include "barcode/BarcodeTables.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

enum Set { A, B, C };
constexpr int SetCount = 3;
constexpr int Fnc1 = -1;  // an item that is FNC1, not a character
constexpr int Shift = 98;
constexpr int Unreachable = std::numeric_limits<int>::max() / 4;
// The codeword that changes to a set, as sets A, B and C write it.
constexpr std::array<int, SetCount> ChangeTo = {101, 100, 99};

bool isDigit(int item) { return item >= '0' && item <= '9'; }
bool inSet(int item, Set set)
{
    if (item == Fnc1)
        return true;
    return set == A ? item < 96 : set == B ? item >= 32 : false;
}
int valueIn(int item, Set set)
{
    if (item == Fnc1)
        return BarcodeTables::Code128Fnc1;
    return set == A && item < 32 ? item + 64 : item - 32;
}

// How the items from one place on are written in a set: what the next
// codewords take, and where that leaves the encoder.
enum class Step { None, Write, Pair, ShiftWrite };
struct Way {
    int Cost = Unreachable;
    Step How = Step::None;
    Set Then = A;  // the set after a code change, or the same
};

class Planner {
public:
    explicit Planner(std::vector<int> items) : m_items(std::move(items)), m_ways(m_items.size() + 1)
    {
        for (Way &w : m_ways.back().Written)
            w.Cost = 0;
        for (qsizetype i = qsizetype(m_items.size()) - 1; i >= 0; --i)
            plan(std::size_t(i));
    }

    std::vector<int> Codewords() const
    {
        Set set = A;
        for (Set s : {B, C, A})  // B first on a tie: the usual start
            if (m_ways[0].Consumed[s].Cost < m_ways[0].Consumed[set].Cost)
                set = s;
        if (m_items.empty())
            set = B;
        std::vector<int> out{BarcodeTables::Code128StartA + set};
        std::size_t i = 0;
        bool first = true;
        while (i < m_items.size()) {
            const Way &way = first ? m_ways[i].Consumed[set] : m_ways[i].Written[set];
            first = false;
            if (way.Then != set) {
                out.push_back(ChangeTo[way.Then]);
                set = way.Then;
            }
            const Way &step = m_ways[i].Consumed[set];
            switch (step.How) {
            case Step::Pair:
                out.push_back((m_items[i] - '0') * 10 + (m_items[i + 1] - '0'));
                i += 2;
                break;
            case Step::ShiftWrite:
                out.push_back(Shift);
                out.push_back(valueIn(m_items[i], set == A ? B : A));
                ++i;
                break;
            case Step::Write:
            case Step::None:
                out.push_back(valueIn(m_items[i], set));
                ++i;
                break;
            }
        }
        return out;
    }

private:
    struct Place {
        // Consumed: the next codewords write an item in the set;
        // Written: the cheapest way on from the set, a code change allowed.
        std::array<Way, SetCount> Consumed;
        std::array<Way, SetCount> Written;
    };

    void plan(std::size_t i)
    {
        Place &here = m_ways[i];
        const int item = m_items[i];
        for (Set s : {A, B, C}) {
            Way &w = here.Consumed[s];
            w.Then = s;
            const auto offer = [&](int cost, Step how) {
                if (cost < w.Cost) {
                    w.Cost = cost;
                    w.How = how;
                }
            };
            if (s == C) {
                if (i + 1 < m_items.size() && isDigit(item) && isDigit(m_items[i + 1]))
                    offer(1 + m_ways[i + 2].Written[C].Cost, Step::Pair);
                if (item == Fnc1)
                    offer(1 + m_ways[i + 1].Written[C].Cost, Step::Write);
            } else if (inSet(item, s)) {
                offer(1 + m_ways[i + 1].Written[s].Cost, Step::Write);
            } else {
                offer(2 + m_ways[i + 1].Written[s].Cost, Step::ShiftWrite);
            }
        }
        for (Set s : {A, B, C}) {
            Way best = here.Consumed[s];
            for (Set t : {A, B, C})
                if (t != s && 1 + here.Consumed[t].Cost < best.Cost)
                    best = Way{1 + here.Consumed[t].Cost, here.Consumed[t].How, t};
            here.Written[s] = best;
        }
    }

    std::vector<int> m_items;
    std::vector<Place> m_ways;
};

}  // namespace

std::vector<int> Code128Codewords(const QString &data, bool gs1)
{
    std::vector<int> items;
    items.reserve(std::size_t(data.size()) + 1);
    if (gs1)
        items.push_back(Fnc1);
    for (QChar ch : data) {
        const char16_t c = ch.unicode();
        if (gs1 && c == Gs1Separator)
            items.push_back(Fnc1);
        else
            items.push_back(c < 128 ? int(c) : ' ');
    }
    return Planner(std::move(items)).Codewords();
}
