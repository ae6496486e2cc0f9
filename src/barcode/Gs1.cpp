#include "barcode/Gs1.h"

#include "barcode/CheckDigit.h"
#include "core/NumberFormat.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

// The first two digits of the identifiers whose data GS1 predefines in
// length: these need no FNC1 after them.
constexpr const char *kPredefined[] = {"00", "01", "02", "03", "04", "11", "12", "13", "14", "15", "16",
                                       "17", "18", "19", "20", "31", "32", "33", "34", "35", "36", "41"};

bool hasPredefinedLength(const QString &ai)
{
    return std::any_of(std::begin(kPredefined), std::end(kPredefined),
                       [&ai](const char *prefix) { return ai.startsWith(QLatin1String(prefix)); });
}

// The characters of a part of an element string: digits, GS1's character
// set 82, or its set 39 (digits, capitals, # - /).
enum class TChars : std::uint8_t { Digits, Set82, Set39 };

// What a part holds beyond its characters and length.
enum class TRule : std::uint8_t {
    None,
    CheckDigit,      // the last digit is the GS1 check digit of the others
    Date,            // YYMMDD
    DateOrMonth,     // YYMMDD, or YYMM00 for a month
    Time,            // HHMM
    DateHour,        // YYMMDDHH
    MinutesSeconds,  // MM or MMSS
    Country,         // ISO 3166 numeric
    CountryOr999,    // the same, or 999 for none
    Countries,       // one or more of them
    Currency,        // ISO 4217 numeric
    NonZero,
    Winding,        // 0, 1 or 9
    Zero,           // the digit 0
    PieceOfTotal,   // NNTT: piece NN of TT
    Iban,           // an IBAN of its country
    CheckPair,      // a GMN's two check characters last
    ImporterIndex,  // a character of 0-9, A-Z, a-z, - and _
    NoZeroPrefix,   // no leading zero but for 0 alone
};

struct TPart {
    TChars Chars = TChars::Digits;
    std::uint8_t Min = 0;
    std::uint8_t Max = 0;  // 0 ends the parts
    TRule Rule = TRule::None;
    bool Optional = false;
    bool CompanyPrefix = false;  // begins with the two digits of a GS1 prefix

    constexpr bool Exact() const { return Min == Max; }
};

constexpr TPart N(int length, TRule rule = TRule::None)
{
    return {TChars::Digits, std::uint8_t(length), std::uint8_t(length), rule};
}
constexpr TPart UpToN(int max, TRule rule = TRule::None) { return {TChars::Digits, 1, std::uint8_t(max), rule}; }
constexpr TPart X(int length) { return {TChars::Set82, std::uint8_t(length), std::uint8_t(length)}; }
constexpr TPart UpToX(int max, TRule rule = TRule::None) { return {TChars::Set82, 1, std::uint8_t(max), rule}; }
constexpr TPart UpToY(int max) { return {TChars::Set39, 1, std::uint8_t(max)}; }
constexpr TPart Optional(TPart part)
{
    part.Optional = true;
    return part;
}
constexpr TPart Key(TPart part)
{
    part.CompanyPrefix = true;
    return part;
}

// An identifier, or a range of them of the same length (First to Last, and
// the last digit at most LastDigit), with the parts of its data in order.
// Only the last part may be of variable length or optional.
struct TIdentifier {
    const char *First;
    const char *Last;
    std::array<TPart, 5> Parts;
    char LastDigit = '9';
};

using R = TRule;

// The identifiers of GS1's table that shops and their suppliers use, with
// the lengths and checks GS1 gives them. Left out: the addresses of
// parcel labels (4300 to 4333), coupons (8110, 8112), digital signatures
// (8030) and the AIDC media (7241, 7242); they are refused as unknown.
constexpr TIdentifier kIdentifiers[] = {
    {"00", "00", {N(18, R::CheckDigit)}},                         // SSCC
    {"01", "02", {N(14, R::CheckDigit)}},                         // GTIN, GTIN of the contents
    {"10", "10", {UpToX(20)}},                                    // batch or lot
    {"11", "13", {N(6, R::DateOrMonth)}},                         // production, due, packaging date
    {"15", "17", {N(6, R::DateOrMonth)}},                         // best before, sell by, expiry
    {"20", "20", {N(2)}},                                         // variant
    {"21", "22", {UpToX(20)}},                                    // serial number, consumer product variant
    {"235", "235", {UpToX(28)}},                                  // third-party controlled serial number
    {"240", "241", {UpToX(30)}},                                  // additional product id, customer part number
    {"242", "242", {UpToN(6)}},                                   // made-to-order variation
    {"243", "243", {UpToX(20)}},                                  // packaging component number
    {"250", "251", {UpToX(30)}},                                  // secondary serial number, reference to source
    {"253", "253", {N(13, R::CheckDigit), Optional(UpToX(17))}},  // GDTI
    {"254", "254", {UpToX(20)}},                                  // GLN extension
    {"255", "255", {N(13, R::CheckDigit), Optional(UpToN(12))}},  // GCN
    {"30", "30", {UpToN(8)}},                                     // count of items
    // Measures: the last digit places the decimal point.
    {"3100", "3165", {N(6)}, '5'},
    {"3200", "3295", {N(6)}, '5'},
    {"3300", "3375", {N(6)}, '5'},
    {"3400", "3495", {N(6)}, '5'},
    {"3500", "3575", {N(6)}, '5'},
    {"3600", "3695", {N(6)}, '5'},
    {"37", "37", {UpToN(8)}},                                    // count of trade items
    {"3900", "3909", {UpToN(15)}},                               // amount payable
    {"3910", "3919", {N(3, R::Currency), UpToN(15)}},            // amount payable in a currency
    {"3920", "3929", {UpToN(15)}},                               // price
    {"3930", "3939", {N(3, R::Currency), UpToN(15)}},            // price in a currency
    {"3940", "3943", {N(4)}},                                    // percentage discount
    {"3950", "3955", {N(6)}},                                    // price per unit of measure
    {"400", "400", {UpToX(30)}},                                 // order number
    {"401", "401", {Key(UpToX(30))}},                            // GINC
    {"402", "402", {N(17, R::CheckDigit)}},                      // GSIN
    {"403", "403", {UpToX(30)}},                                 // routing code
    {"410", "417", {N(13, R::CheckDigit)}},                      // GLNs
    {"420", "420", {UpToX(20)}},                                 // ship-to postal code
    {"421", "421", {N(3, R::Country), UpToX(9)}},                // ship-to postal code with country
    {"422", "422", {N(3, R::Country)}},                          // country of origin
    {"423", "423", {UpToN(15, R::Countries)}},                   // countries of initial processing
    {"424", "424", {N(3, R::Country)}},                          // country of processing
    {"425", "425", {UpToN(15, R::Countries)}},                   // countries of disassembly
    {"426", "426", {N(3, R::Country)}},                          // country of full processing
    {"427", "427", {UpToX(3)}},                                  // subdivision of origin
    {"7001", "7001", {N(13)}},                                   // NATO stock number
    {"7002", "7002", {UpToX(30)}},                               // meat carcasses and cuts
    {"7003", "7003", {N(6, R::Date), N(4, R::Time)}},            // expiration date and time
    {"7004", "7004", {UpToN(4)}},                                // active potency
    {"7005", "7005", {UpToX(12)}},                               // catch area
    {"7006", "7006", {N(6, R::Date)}},                           // first freeze date
    {"7007", "7007", {N(6, R::Date), Optional(N(6, R::Date))}},  // harvest date or dates
    {"7008", "7008", {UpToX(3)}},                                // aquatic species
    {"7009", "7009", {UpToX(10)}},                               // fishing gear
    {"7010", "7010", {UpToX(2)}},                                // production method
    {"7011", "7011", {N(6, R::Date), Optional(N(4, R::Time))}},  // test by date
    {"7020", "7022", {UpToX(20)}},                               // refurbishment lot, functional and revision status
    {"7023", "7023", {Key(UpToX(30))}},                          // GIAI of an assembly
    {"7030", "7039", {N(3, R::CountryOr999), UpToX(27)}},        // approval number of a processor
    {"7040", "7040", {N(1), X(1), X(1), {TChars::Set82, 1, 1, R::ImporterIndex}}},  // UIC with extension
    {"710", "715", {UpToX(20)}},                                                    // national healthcare numbers
    {"7230", "7239", {X(2), UpToX(28)}},                                            // certification references
    {"7240", "7240", {UpToX(20)}},                                                  // protocol
    {"8001", "8001", {N(4, R::NonZero), N(5, R::NonZero), N(3, R::NonZero), N(1, R::Winding), N(1)}},  // roll products
    {"8002", "8002", {UpToX(20)}},                                                 // mobile phone identifier
    {"8003", "8003", {N(1, R::Zero), N(13, R::CheckDigit), Optional(UpToX(16))}},  // GRAI
    {"8004", "8004", {Key(UpToX(30))}},                                            // GIAI
    {"8005", "8005", {N(6)}},                                                      // price per unit
    {"8006", "8006", {N(14, R::CheckDigit), N(4, R::PieceOfTotal)}},               // ITIP
    {"8007", "8007", {UpToX(34, R::Iban)}},                                        // IBAN
    {"8008", "8008", {N(8, R::DateHour), Optional(UpToN(4, R::MinutesSeconds))}},  // production date and time
    {"8009", "8009", {UpToX(50)}},                                                 // sensor indicator
    {"8010", "8010", {Key(UpToY(30))}},                                            // component or part id
    {"8011", "8011", {UpToN(12, R::NoZeroPrefix)}},                                // its serial number
    {"8012", "8012", {UpToX(20)}},                                                 // software version
    {"8013", "8013", {Key(UpToX(25, R::CheckPair))}},                              // GMN
    {"8017", "8018", {N(18, R::CheckDigit)}},                                      // GSRN
    {"8019", "8019", {UpToN(10)}},                                                 // service relation instance
    {"8020", "8020", {UpToX(25)}},                                                 // payment slip reference
    {"8026", "8026", {N(14, R::CheckDigit), N(4, R::PieceOfTotal)}},               // ITIP of the contents
    {"8111", "8111", {N(4)}},                                                      // loyalty points
    {"8200", "8200", {UpToX(70)}},                                                 // product URL
    {"90", "90", {UpToX(30)}},                                                     // agreed between partners
    {"91", "99", {UpToX(90)}},                                                     // internal
};

const TIdentifier *identifier(const QString &ai)
{
    const QByteArray digits = ai.toLatin1();
    for (const TIdentifier &id : kIdentifiers) {
        const auto length = qsizetype(std::char_traits<char>::length(id.First));
        if (digits.size() == length && digits >= id.First && digits <= id.Last && digits.back() <= id.LastDigit)
            return &id;
    }
    return nullptr;
}

// ISO 3166-1 numeric codes of the countries.
constexpr std::uint16_t kCountries[] = {
    4,   8,   10,  12,  16,  20,  24,  28,  31,  32,  36,  40,  44,  48,  50,  51,  52,  56,  60,  64,  68,  70,  72,
    74,  76,  84,  86,  90,  92,  96,  100, 104, 108, 112, 116, 120, 124, 132, 136, 140, 144, 148, 152, 156, 158, 162,
    166, 170, 174, 175, 178, 180, 184, 188, 191, 192, 196, 203, 204, 208, 212, 214, 218, 222, 226, 231, 232, 233, 234,
    238, 239, 242, 246, 248, 250, 254, 258, 260, 262, 266, 268, 270, 275, 276, 288, 292, 296, 300, 304, 308, 312, 316,
    320, 324, 328, 332, 334, 336, 340, 344, 348, 352, 356, 360, 364, 368, 372, 376, 380, 384, 388, 392, 398, 400, 404,
    408, 410, 414, 417, 418, 422, 426, 428, 430, 434, 438, 440, 442, 446, 450, 454, 458, 462, 466, 470, 474, 478, 480,
    484, 492, 496, 498, 499, 500, 504, 508, 512, 516, 520, 524, 528, 531, 533, 534, 535, 540, 548, 554, 558, 562, 566,
    570, 574, 578, 580, 581, 583, 584, 585, 586, 591, 598, 600, 604, 608, 612, 616, 620, 624, 626, 630, 634, 638, 642,
    643, 646, 652, 654, 659, 660, 662, 663, 666, 670, 674, 678, 682, 686, 688, 690, 694, 702, 703, 704, 705, 706, 710,
    716, 724, 728, 729, 732, 740, 744, 748, 752, 756, 760, 762, 764, 768, 772, 776, 780, 784, 788, 792, 795, 796, 798,
    800, 804, 807, 818, 826, 831, 832, 833, 834, 840, 850, 854, 858, 860, 862, 876, 882, 887, 894,
};

// ISO 4217 numeric codes of the currencies.
constexpr std::uint16_t kCurrencies[] = {
    8,   12,  32,  36,  44,  48,  50,  51,  52,  60,  64,  68,  72,  84,  90,  96,  104, 108, 116, 124, 132, 136, 144,
    152, 156, 170, 174, 188, 191, 192, 203, 208, 214, 222, 230, 232, 238, 242, 262, 270, 292, 320, 324, 328, 332, 340,
    344, 348, 352, 356, 360, 364, 368, 376, 388, 392, 398, 400, 404, 408, 410, 414, 417, 418, 422, 426, 430, 434, 446,
    454, 458, 462, 480, 484, 496, 498, 504, 512, 516, 524, 532, 533, 548, 554, 558, 566, 578, 586, 590, 598, 600, 604,
    608, 634, 643, 646, 654, 682, 690, 694, 702, 704, 706, 710, 728, 748, 752, 756, 760, 764, 776, 780, 784, 788, 800,
    807, 818, 826, 834, 840, 858, 860, 882, 886, 901, 925, 926, 927, 928, 929, 930, 931, 932, 933, 934, 936, 938, 940,
    941, 943, 944, 946, 947, 948, 949, 950, 951, 952, 953, 955, 956, 957, 958, 959, 960, 961, 962, 963, 964, 965, 967,
    968, 969, 970, 971, 972, 973, 975, 976, 977, 978, 979, 980, 981, 984, 985, 986, 990, 994, 997, 999,
};

static_assert(std::is_sorted(std::begin(kCountries), std::end(kCountries)));
static_assert(std::is_sorted(std::begin(kCurrencies), std::end(kCurrencies)));

// ISO 3166-1 two-letter codes, which begin an IBAN, and Kosovo's XK, which
// the IBAN registry has without an ISO code.
constexpr char kIbanCountries[] =
    "ADAEAFAGAIALAMAOAQARASATAUAWAXAZBABBBDBEBFBGBHBIBJBLBMBNBOBQBRBSBTBVBWBYBZCACCCDCFCGCHCICKCLCMCNCOCRCUCVCW"
    "CXCYCZDEDJDKDMDODZECEEEGEHERESETFIFJFKFMFOFRGAGBGDGEGFGGGHGIGLGMGNGPGQGRGSGTGUGWGYHKHMHNHRHTHUIDIEILIMINIO"
    "IQIRISITJEJMJOJPKEKGKHKIKMKNKPKRKWKYKZLALBLCLILKLRLSLTLULVLYMAMCMDMEMFMGMHMKMLMMMNMOMPMQMRMSMTMUMVMWMXMYMZ"
    "NANCNENFNGNINLNONPNRNUNZOMPAPEPFPGPHPKPLPMPNPRPSPTPWPYQARERORSRURWSASBSCSDSESGSHSISJSKSLSMSNSOSRSSSTSVSXSY"
    "SZTCTDTFTGTHTJTKTLTMTNTOTRTTTVTWTZUAUGUMUSUYUZVAVCVEVGVIVNVUWFWSYEYTZAZMZWXK";

// GS1's character set 82 in its order, which numbers the characters for a
// GMN's check characters, and the 32 characters those are written in.
constexpr char kSet82[] = "!\"%&'()*+,-./0123456789:;<=>?ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
constexpr char kSet32[] = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
constexpr char kSet39[] = "#-/0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

bool inSet(const char *set, QChar c) { return c.unicode() < 128 && c.unicode() > 0 && std::strchr(set, c.toLatin1()); }

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

int number(QStringView digits) { return digits.toInt(); }

template <std::size_t N>
bool listed(const std::uint16_t (&list)[N], QStringView digits)
{
    return std::binary_search(std::begin(list), std::end(list), std::uint16_t(number(digits)));
}

bool isDate(QStringView yymmdd, bool dayZero)
{
    const int year = number(yymmdd.mid(0, 2));
    const int month = number(yymmdd.mid(2, 2));
    const int day = number(yymmdd.mid(4, 2));
    if (month < 1 || month > 12)
        return false;
    // Two-digit years lie within 50 years of today, where every fourth one
    // is a leap year.
    constexpr int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int last = month == 2 && year % 4 != 0 ? 28 : days[month - 1];
    return (day == 0 && dayZero) || (day >= 1 && day <= last);
}

bool isHour(QStringView hh) { return number(hh) <= 23; }
bool isMinute(QStringView mm) { return number(mm) <= 59; }

bool isIban(QStringView iban)
{
    if (iban.size() < 5)
        return false;
    const auto upper = [](QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); };
    if (!upper(iban[0]) || !upper(iban[1]) || !isDigit(iban[2]) || !isDigit(iban[3]))
        return false;
    const std::string_view countries(kIbanCountries);
    bool known = false;
    for (std::size_t i = 0; i + 1 < countries.size() && !known; i += 2)
        known = countries[i] == iban[0].toLatin1() && countries[i + 1] == iban[1].toLatin1();
    if (!known)
        return false;
    // The country and check digits go last; letters count 10 to 35.
    int remainder = 0;
    const auto add = [&remainder](int value) { remainder = (remainder * (value > 9 ? 100 : 10) + value) % 97; };
    for (qsizetype i = 0; i < iban.size(); ++i) {
        const QChar c = iban[(i + 4) % iban.size()];
        if (isDigit(c))
            add(c.unicode() - '0');
        else if (upper(c))
            add(c.unicode() - 'A' + 10);
        else
            return false;
    }
    return remainder == 1;
}

// A GMN's check characters: the characters before them weigh the primes
// from 2 for the last one up, modulo 1021, written in two of set 32.
QString checkPair(QStringView data)
{
    constexpr int primes[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53, 59, 61, 67, 71, 73, 79, 83};
    int sum = 0;
    for (qsizetype k = 0; k < data.size() && k < qsizetype(std::size(primes)); ++k) {
        const QChar c = data[data.size() - 1 - k];
        sum += int(std::strchr(kSet82, c.toLatin1()) - kSet82) * primes[k];
    }
    sum %= 1021;
    return QString(QLatin1Char(kSet32[sum / 32])) + QLatin1Char(kSet32[sum % 32]);
}

// A count of digits or of characters, as "treba" and "najviše" take it.
QString counted(int n, bool digits)
{
    return digits ? QCoreApplication::translate("Gs1", "%n znamenki", nullptr, n)
                  : QCoreApplication::translate("Gs1", "%n znakova", nullptr, n);
}

// What the lengths of the parts allow, said as the user reads it.
QString lengthProblem(const TIdentifier &id, const QString &ai, qsizetype typed)
{
    int min = 0;
    int max = 0;
    bool exact = true;
    bool digits = true;
    for (const TPart &p : id.Parts) {
        if (p.Max == 0)
            break;
        min += p.Optional ? 0 : p.Min;
        max += p.Max;
        exact = exact && p.Exact();
        digits = digits && p.Chars == TChars::Digits;
    }
    if (min == max)
        return QCoreApplication::translate("Gs1", "Polje (%1) treba %2 (upisano: %3).")
            .arg(ai, counted(max, digits))
            .arg(typed);
    if (exact)
        return QCoreApplication::translate("Gs1", "Polje (%1) treba %2 ili %3 (upisano: %4).")
            .arg(ai)
            .arg(min)
            .arg(counted(max, digits))
            .arg(typed);
    if (min == 1)
        return QCoreApplication::translate("Gs1", "Polje (%1) smije imati najviše %2 (upisano: %3).")
            .arg(ai, counted(max, digits))
            .arg(typed);
    return QCoreApplication::translate("Gs1", "Polje (%1) treba od %2 do %3 (upisano: %4).")
        .arg(ai)
        .arg(min)
        .arg(counted(max, digits))
        .arg(typed);
}

// The value cut into its parts, or nullopt when its length does not fit
// them.
std::optional<std::vector<QStringView>> splitParts(const TIdentifier &id, QStringView value)
{
    std::vector<QStringView> parts;
    qsizetype at = 0;
    for (const TPart &p : id.Parts) {
        if (p.Max == 0 || (p.Optional && at == value.size()))
            break;
        const qsizetype length = p.Exact() ? p.Min : std::min<qsizetype>(value.size() - at, p.Max);
        if (length < p.Min || at + length > value.size())
            return std::nullopt;
        parts.push_back(value.mid(at, length));
        at += length;
    }
    if (at != value.size())
        return std::nullopt;
    return parts;
}

QString charactersProblem(const TIdentifier &id, const QString &ai, const TPart &part, QStringView text,
                          qsizetype offset)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (part.Chars) {
        case TChars::Digits:
            if (isDigit(c))
                continue;
            if (id.Parts[1].Max == 0)
                return QCoreApplication::translate("Gs1", "Polje (%1) smije sadržavati samo znamenke.").arg(ai);
            return QCoreApplication::translate("Gs1", "Polje (%1): %2. znak treba biti znamenka (upisano: „%3”).")
                .arg(ai)
                .arg(offset + i + 1)
                .arg(c);
        case TChars::Set82:
            if (inSet(kSet82, c))
                continue;
            return QCoreApplication::translate("Gs1", "Znak „%1” nije dopušten u GS1 podacima (polje (%2)).")
                .arg(c)
                .arg(ai);
        case TChars::Set39:
            if (inSet(kSet39, c))
                continue;
            return QCoreApplication::translate("Gs1",
                                               "Znak „%1” nije dopušten u polju (%2) (dopušteno: 0–9, A–Z, # - /).")
                .arg(c)
                .arg(ai);
        }
    }
    return QString();
}

QString dateProblem(const QString &ai, QStringView yymmdd, bool dayZero)
{
    if (isDate(yymmdd, dayZero))
        return QString();
    const int month = number(yymmdd.mid(2, 2));
    if (month < 1 || month > 12)
        return QCoreApplication::translate("Gs1", "Polje (%1): mjesec %2 ne postoji (datum se piše GGMMDD).")
            .arg(ai, yymmdd.mid(2, 2).toString());
    return QCoreApplication::translate("Gs1", "Polje (%1): dan %2 ne postoji u %3. mjesecu (datum se piše GGMMDD).")
        .arg(ai, yymmdd.mid(4, 2).toString())
        .arg(month);
}

QString timeProblem(const QString &ai, QStringView time)
{
    return QCoreApplication::translate("Gs1",
                                       "Polje (%1): vrijeme „%2” ne postoji (sati 00–23, minute i sekunde 00–59).")
        .arg(ai, time.toString());
}

QString countryProblem(const QString &ai, QStringView code)
{
    return QCoreApplication::translate("Gs1", "Polje (%1): %2 nije brojčana oznaka države (ISO 3166).")
        .arg(ai, code.toString());
}

QString ruleProblem(const QString &ai, const TPart &part, QStringView text)
{
    switch (part.Rule) {
    case TRule::None:
        break;
    case TRule::CheckDigit: {
        const QChar check = CheckSumModulo10(text.left(text.size() - 1).toString()).back();
        if (text.back() != check)
            return QCoreApplication::translate("Gs1", "Kontrolni broj u polju (%1) treba biti %2.").arg(ai, check);
        break;
    }
    case TRule::Date:
    case TRule::DateOrMonth:
        return dateProblem(ai, text, part.Rule == TRule::DateOrMonth);
    case TRule::Time:
        if (!isHour(text.left(2)) || !isMinute(text.mid(2)))
            return timeProblem(ai, text);
        break;
    case TRule::DateHour:
        if (QString p = dateProblem(ai, text.left(6), false); !p.isEmpty())
            return p;
        if (!isHour(text.mid(6)))
            return timeProblem(ai, text.mid(6));
        break;
    case TRule::MinutesSeconds:
        if ((text.size() != 2 && text.size() != 4) || !isMinute(text.left(2)) || !isMinute(text.mid(2)))
            return timeProblem(ai, text);
        break;
    case TRule::Country:
    case TRule::CountryOr999:
        if (!listed(kCountries, text) && !(part.Rule == TRule::CountryOr999 && text == QLatin1String("999")))
            return countryProblem(ai, text);
        break;
    case TRule::Countries:
        if (text.size() % 3)
            return QCoreApplication::translate("Gs1", "Polje (%1): oznake država imaju po 3 znamenke (upisano: %2).")
                .arg(ai)
                .arg(text.size());
        for (qsizetype i = 0; i < text.size(); i += 3)
            if (!listed(kCountries, text.mid(i, 3)))
                return countryProblem(ai, text.mid(i, 3));
        break;
    case TRule::Currency:
        if (!listed(kCurrencies, text))
            return QCoreApplication::translate("Gs1", "Polje (%1): %2 nije brojčana oznaka valute (ISO 4217).")
                .arg(ai, text.toString());
        break;
    case TRule::NonZero:
        if (number(text) == 0)
            return QCoreApplication::translate("Gs1", "Polje (%1): dio „%2” ne smije biti nula.")
                .arg(ai, text.toString());
        break;
    case TRule::Winding:
        if (!QStringView(u"019").contains(text))
            return QCoreApplication::translate("Gs1", "Polje (%1): smjer namatanja je 0, 1 ili 9 (upisano: %2).")
                .arg(ai, text.toString());
        break;
    case TRule::Zero:
        if (text != QLatin1String("0"))
            return QCoreApplication::translate("Gs1", "Polje (%1) treba počinjati znamenkom 0.").arg(ai);
        break;
    case TRule::PieceOfTotal: {
        const int piece = number(text.left(2));
        const int total = number(text.mid(2));
        if (piece < 1 || total < 1 || piece > total)
            return QCoreApplication::translate("Gs1", "Polje (%1): dio %2 od ukupno %3 ne postoji.")
                .arg(ai, text.left(2).toString(), text.mid(2).toString());
        break;
    }
    case TRule::Iban:
        if (!isIban(text))
            return QCoreApplication::translate("Gs1", "Polje (%1): „%2” nije valjan IBAN.").arg(ai, text.toString());
        break;
    case TRule::CheckPair: {
        const QString pair = checkPair(text.size() >= 2 ? text.chopped(2) : QStringView());
        if (text.size() < 2 || text.right(2) != pair)
            return QCoreApplication::translate("Gs1", "Kontrolni znakovi u polju (%1) trebaju biti %2.").arg(ai, pair);
        break;
    }
    case TRule::ImporterIndex:
        if (!isDigit(text[0]) && !text[0].isLetter() && text[0] != QLatin1Char('-') && text[0] != QLatin1Char('_'))
            return QCoreApplication::translate(
                       "Gs1", "Polje (%1): oznaka uvoznika „%2” nije dopuštena (0–9, A–Z, a–z, - i _).")
                .arg(ai, text.toString());
        break;
    case TRule::NoZeroPrefix:
        if (text.size() > 1 && text[0] == QLatin1Char('0'))
            return QCoreApplication::translate("Gs1", "Polje (%1) ne smije počinjati nulom.").arg(ai);
        break;
    }
    return QString();
}

QString elementProblem(const TGs1Element &e)
{
    if (e.Value.isEmpty())
        return QCoreApplication::translate("Gs1", "Polje (%1) je prazno.").arg(e.Ai);
    const TIdentifier *id = identifier(e.Ai);
    if (!id)
        return QCoreApplication::translate("Gs1", "Oznaka polja (%1) nije među GS1 oznakama koje program poznaje.")
            .arg(e.Ai);
    const auto parts = splitParts(*id, e.Value);
    if (!parts)
        return lengthProblem(*id, e.Ai, e.Value.size());
    qsizetype offset = 0;
    for (std::size_t i = 0; i < parts->size(); ++i) {
        if (QString p = charactersProblem(*id, e.Ai, id->Parts[i], (*parts)[i], offset); !p.isEmpty())
            return p;
        offset += (*parts)[i].size();
    }
    for (std::size_t i = 0; i < parts->size(); ++i) {
        const TPart &part = id->Parts[i];
        const QStringView text = (*parts)[i];
        if (part.CompanyPrefix && (text.size() < 2 || !isDigit(text[0]) || !isDigit(text[1])))
            return QCoreApplication::translate("Gs1", "Polje (%1) treba počinjati GS1 prefiksom tvrtke (znamenkama).")
                .arg(e.Ai);
        if (QString p = ruleProblem(e.Ai, part, text); !p.isEmpty())
            return p;
    }
    return QString();
}

}  // namespace

std::optional<std::vector<TGs1Element>> ParseGs1(const QString &text, QString *problem)
{
    const auto fail = [problem](const QString &why) {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    if (text.isEmpty())
        return fail(QCoreApplication::translate("Gs1", "Upišite kod."));
    if (!text.startsWith(QLatin1Char('(')))
        return fail(QCoreApplication::translate("Gs1", "GS1 podaci počinju oznakom polja u zagradama, npr. (01)."));
    std::vector<TGs1Element> elements;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype close = text.indexOf(QLatin1Char(')'), at);
        if (close < 0)
            return fail(QCoreApplication::translate("Gs1", "Oznaka polja nije zatvorena zagradom."));
        TGs1Element e;
        e.Ai = text.mid(at + 1, close - at - 1);
        if (e.Ai.size() < 2 || e.Ai.size() > 4 || !Numbers::IsDecimalDigits(e.Ai))
            return fail(
                QCoreApplication::translate("Gs1", "Oznaka polja „(%1)” treba imati 2 do 4 znamenke.").arg(e.Ai));
        const qsizetype next = text.indexOf(QLatin1Char('('), close);
        e.Value = text.mid(close + 1, (next < 0 ? text.size() : next) - close - 1);
        e.Fixed = hasPredefinedLength(e.Ai);
        if (const QString why = elementProblem(e); !why.isEmpty())
            return fail(why);
        elements.push_back(e);
        at = next < 0 ? text.size() : next;
    }
    return elements;
}
