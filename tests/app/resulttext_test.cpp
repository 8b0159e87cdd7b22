// The result texts: one complex number, the polynomial equation and the root list, and the plain
// texts copied from the main window.
#include "app/resulttext.h"

#include "dialog/polynomialparser.h"
#include "engine/polynomialsolver.h"
#include "tests/support/bits.h"

#include <QtTest>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

using polyroots::Complex;
using polyroots::testing::sameBits;
using namespace polyroots::resulttext;

Q_DECLARE_METATYPE(std::vector<Complex>)

namespace {

// The certified report of the search's roots, with the main window's default options.
polyroots::RootReport reportOf(const std::vector<Complex> &coefficients)
{
    const int degree = int(coefficients.size()) - 1;
    polyroots::PolynomialSolver solver(degree, coefficients.data());
    std::vector<Complex> roots(degree);
    int count = 0;
    solver.solve(true, false, count, roots.data());
    return polyroots::completeRoots(degree, coefficients.data(), count, roots.data());
}

std::vector<Complex> realValues(const std::vector<double> &values)
{
    std::vector<Complex> result;
    for (const double value : values)
        result.push_back({value, 0.0});
    return result;
}

struct ReadRoot
{
    Complex value;
    QString note; // after "  # ", empty without one
};

// Reads copiedRootsText() back the way a user's program would, with strtod: "re", "re +imi" or
// "re -imi", then an optional "  # note". Fails the test on anything else.
std::vector<ReadRoot> readRoots(const QString &text)
{
    std::vector<ReadRoot> read;
    if (!text.isEmpty() && !text.endsWith('\n')) {
        qWarning("the last line is not closed");
        return {};
    }
    const auto unreadable = [](const char *line) {
        qWarning("cannot read the line \"%s\"", line);
        return std::vector<ReadRoot>();
    };
    const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QByteArray bytes = line.toLatin1();
        const char *start = bytes.constData();
        char *end = nullptr;
        ReadRoot root {{std::strtod(start, &end), 0.0}, QString()};
        if (*end == ' ' && (end[1] == '+' || end[1] == '-') && end[2] != ' ') {
            const char *imaginary = end + 1;
            root.value.im = std::strtod(imaginary, &end);
            if (end == imaginary || *end++ != 'i')
                return unreadable(start);
        }
        if (std::strncmp(end, "  # ", 4) == 0)
            root.note = QString::fromLatin1(end + 4);
        else if (*end != '\0')
            return unreadable(start);
        read.push_back(root);
    }
    return read;
}

} // namespace

class ResultTextTest : public QObject
{
    Q_OBJECT
private slots:
    void complexTextForms_data();
    void complexTextForms();
    void polynomialTextTerms_data();
    void polynomialTextTerms();
    void solutionsTextLines_data();
    void solutionsTextLines();
    void reportTexts_data();
    void reportTexts();
    void copiedRootsForms();
    void copiedRootsReadBack_data();
    void copiedRootsReadBack();
    void copiedPolynomialReadBack();
};

void ResultTextTest::complexTextForms_data()
{
    QTest::addColumn<double>("re");
    QTest::addColumn<double>("im");
    QTest::addColumn<QString>("expected");

    QTest::newRow("real") << 2.0 << 0.0 << "2";
    QTest::newRow("tiny positive imaginary dropped") << 2.0 << 5e-13 << "2";
    QTest::newRow("tiny negative imaginary dropped") << 2.0 << -5e-13 << "2";
    QTest::newRow("imaginary at the bound kept") << 2.0 << 1e-12 << "(2 + (1e-12)I)";
    QTest::newRow("negative imaginary at the bound kept") << 2.0 << -1e-12 << "(2 + (-1e-12)I)";
    QTest::newRow("zero real part written") << 0.0 << 1.0 << "(0 + (1)I)";
    QTest::newRow("minus sign inside the parentheses") << 0.0 << -1.0 << "(0 + (-1)I)";
    QTest::newRow("zero") << 0.0 << 0.0 << "0";
    QTest::newRow("negative whole number") << -6.0 << 0.0 << "-6";
    QTest::newRow("twelve significant digits") << 2.0 / 3.0 << 0.0 << "0.666666666667";
    QTest::newRow("12-digit whole number") << 123456789012.0 << 0.0 << "123456789012";
    QTest::newRow("exponent above 11") << 1e12 << 0.0 << "1e+12";
    QTest::newRow("exponent below -4") << 1e-5 << 0.0 << "1e-05";
    QTest::newRow("complex root") << -0.5 << 1.5 << "(-0.5 + (1.5)I)";
    QTest::newRow("its conjugate") << -0.5 << -1.5 << "(-0.5 + (-1.5)I)";
    QTest::newRow("NaN imaginary takes the long form")
        << 2.0 << std::numeric_limits<double>::quiet_NaN() << "(2 + (nan)I)";
}

void ResultTextTest::complexTextForms()
{
    QFETCH(double, re);
    QFETCH(double, im);
    QFETCH(QString, expected);
    QCOMPARE(complexText({re, im}), expected);
}

void ResultTextTest::polynomialTextTerms_data()
{
    QTest::addColumn<std::vector<Complex>>("coefficients");
    QTest::addColumn<QString>("expected");

    QTest::newRow("x^2 - 1") << realValues({1, 0, -1})
                             << "1 x<sup>2</sup> &nbsp; + &nbsp; 0 x &nbsp; + &nbsp; (-1) &nbsp; = "
                                "&nbsp; 0";
    QTest::newRow("degree 1: no exponent")
        << realValues({2, -3}) << "2 x &nbsp; + &nbsp; (-3) &nbsp; = &nbsp; 0";
    QTest::newRow("degree 3") << realValues({1, -6, 11, -6})
                              << "1 x<sup>3</sup> &nbsp; + &nbsp; -6 x<sup>2</sup> &nbsp; + "
                                 "&nbsp; 11 x &nbsp; + &nbsp; (-6) &nbsp; = &nbsp; 0";

    std::vector<double> alternating;
    for (int k = 0; k <= 22; ++k)
        alternating.push_back(k % 2 == 0 ? k + 1 : -(k + 1));
    QTest::newRow("degree 22") << realValues(alternating)
                               << "1 x<sup>22</sup> &nbsp; + &nbsp; "
                                  "-2 x<sup>21</sup> &nbsp; + &nbsp; "
                                  "3 x<sup>20</sup> &nbsp; + &nbsp; "
                                  "-4 x<sup>19</sup> &nbsp; + &nbsp; "
                                  "5 x<sup>18</sup> &nbsp; + &nbsp; "
                                  "-6 x<sup>17</sup> &nbsp; + &nbsp; "
                                  "7 x<sup>16</sup> &nbsp; + &nbsp; "
                                  "-8 x<sup>15</sup> &nbsp; + &nbsp; "
                                  "9 x<sup>14</sup> &nbsp; + &nbsp; "
                                  "-10 x<sup>13</sup> &nbsp; + &nbsp; "
                                  "11 x<sup>12</sup> &nbsp; + &nbsp; "
                                  "-12 x<sup>11</sup> &nbsp; + &nbsp; "
                                  "13 x<sup>10</sup> &nbsp; + &nbsp; "
                                  "-14 x<sup>9</sup> &nbsp; + &nbsp; "
                                  "15 x<sup>8</sup> &nbsp; + &nbsp; "
                                  "-16 x<sup>7</sup> &nbsp; + &nbsp; "
                                  "17 x<sup>6</sup> &nbsp; + &nbsp; "
                                  "-18 x<sup>5</sup> &nbsp; + &nbsp; "
                                  "19 x<sup>4</sup> &nbsp; + &nbsp; "
                                  "-20 x<sup>3</sup> &nbsp; + &nbsp; "
                                  "21 x<sup>2</sup> &nbsp; + &nbsp; "
                                  "-22 x &nbsp; + &nbsp; (23) &nbsp; = &nbsp; 0";
}

void ResultTextTest::polynomialTextTerms()
{
    QFETCH(std::vector<Complex>, coefficients);
    QFETCH(QString, expected);
    QCOMPARE(polynomialText(int(coefficients.size()), coefficients.data()), expected);
}

void ResultTextTest::solutionsTextLines_data()
{
    QTest::addColumn<std::vector<Complex>>("roots");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");

    const std::vector<Complex> pair = {{-1.0, 0.0}, {1.0, 0.0}};
    const std::vector<Complex> conjugates = {{-0.5, 1.5}, {-0.5, -1.5}};
    QTest::newRow("no roots") << pair << 0 << "";
    QTest::newRow("-1 and 1, each line closed") << pair << 2 << "-1<br>1<br>";
    QTest::newRow("only the first count entries") << pair << 1 << "-1<br>";
    QTest::newRow("conjugate pair") << conjugates << 2 << "(-0.5 + (1.5)I)<br>(-0.5 + (-1.5)I)<br>";
}

void ResultTextTest::solutionsTextLines()
{
    QFETCH(std::vector<Complex>, roots);
    QFETCH(int, count);
    QFETCH(QString, expected);
    QCOMPARE(solutionsText(count, roots.data()), expected);
}

QTEST_APPLESS_MAIN(ResultTextTest)
#include "resulttext_test.moc"

void ResultTextTest::reportTexts_data()
{
    QTest::addColumn<std::vector<Complex>>("coefficients");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<int>("struckThrough");
    QTest::addColumn<bool>("heading");

    QTest::newRow("(x-1)(x+1)") << realValues({1, 0, -1}) << QString() << 0 << false;
    QTest::newRow("x(x+1)(x-1)(x-2)...(x-9)")
        << realValues(
               {1, -44, 825, -8580, 53823, -206052, 454355, -449020, -146124, 663696, -362880, 0})
        << QString("The search found 1 of 11 roots; completion found the other 10.") << 0 << true;
    QTest::newRow("x^12+60000x^10-1e9")
        << realValues({1, 0, 60000, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1e9})
        << QString("The search listed 12 roots; 10 of them are not roots of this polynomial, and "
                   "completion found the 10 true ones.")
        << 10 << true;
    QTest::newRow("x(x-1e-8)") << realValues({1, -1e-8, 0})
                               << QString("The search listed 2 roots; 2 of them are not roots of "
                                          "this polynomial, and completion found the 2 true ones.")
                               << 2 << true;
}

// The search's false roots are struck through, one mark each; the added ones follow a heading.
void ResultTextTest::reportTexts()
{
    QFETCH(std::vector<Complex>, coefficients);
    QFETCH(QString, outcome);
    QFETCH(int, struckThrough);
    QFETCH(bool, heading);
    const int degree = int(coefficients.size()) - 1;
    const polyroots::RootReport report = reportOf(coefficients);

    QCOMPARE(outcomeText(report, degree), outcome);
    const QString list = reportText(report);
    QCOMPARE(list.count("<s>"), struckThrough);
    QCOMPARE(list.contains("Found by completion (not by the search):"), heading);
    QCOMPARE(list.count("<br>"), report.searchCount + report.addedCount + (heading ? 2 : 0));
    if (!heading && struckThrough == 0) {
        std::vector<Complex> found;
        for (int i = 0; i < report.searchCount; ++i)
            found.push_back(report.roots[i].value);
        QCOMPARE(list, solutionsText(report.searchCount, found.data()));
    }
}

// Each kind of line once; 2^-42 lies below the list's 1e-12 and is still written.
void ResultTextTest::copiedRootsForms()
{
    using polyroots::ListedRoot;
    using polyroots::RootStage;
    const double halfRootThree = std::sqrt(3.0) / 2;
    polyroots::RootReport report;
    report.roots = {
        ListedRoot {{-2, 0}, RootStage::search, true, 0.0, 1},
        ListedRoot {{0.1, 0}, RootStage::search, true, 1e-17, 1},
        ListedRoot {{1e20, 0}, RootStage::search, true, 0.0, 1},
        ListedRoot {{-0.5, halfRootThree}, RootStage::search, true, 1e-16, 1},
        ListedRoot {{-0.5, -halfRootThree}, RootStage::search, true, 1e-16, 1},
        ListedRoot {{2, std::ldexp(1.0, -42)}, RootStage::search, true, 1e-15, 1},
        ListedRoot {{4, 0}, RootStage::search, false, 0.5, 1},
        ListedRoot {{3, 0}, RootStage::completion, true, 1e-15, 1},
        ListedRoot {{1, -1}, RootStage::completion, false, 0.1, 2},
    };
    QCOMPARE(copiedRootsText(report),
        QString("-2\n"
                "0.10000000000000001\n"
                "1e+20\n"
                "-0.5 +0.8660254037844386i\n"
                "-0.5 -0.8660254037844386i\n"
                "2 +2.2737367544323206e-13i\n"
                "4  # not confirmed\n"
                "3  # completion\n"
                "1 -1i  # completion, not confirmed\n"));
    QCOMPARE(copiedRootsText(polyroots::RootReport()), QString());
}

void ResultTextTest::copiedRootsReadBack_data()
{
    QTest::addColumn<std::vector<Complex>>("coefficients");
    QTest::newRow("x^3-2x^2-5x+6") << realValues({1, -2, -5, 6});
    QTest::newRow("x^2+x+1") << realValues({1, 1, 1});
    // Both search roots are false; completion finds the true ones.
    QTest::newRow("x(x-1e-8)") << realValues({1, -1e-8, 0});
    // Ten of the search's twelve are false, and completion adds ten, complex ones among them.
    QTest::newRow("x^12+60000x^10-1e9")
        << realValues({1, 0, 60000, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1e9});
}

// Every listed root reads back to its own bits, in the list's order, with its stage's note.
void ResultTextTest::copiedRootsReadBack()
{
    QFETCH(std::vector<Complex>, coefficients);
    const polyroots::RootReport report = reportOf(coefficients);

    const std::vector<ReadRoot> read = readRoots(copiedRootsText(report));
    QCOMPARE(read.size(), report.roots.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        const polyroots::ListedRoot &listed = report.roots[i];
        const QByteArray where = QByteArray::number(qulonglong(i));
        QVERIFY2(sameBits(read[i].value.re, listed.value.re), where);
        QVERIFY2(sameBits(read[i].value.im, listed.value.im), where);
        const bool added = listed.stage == polyroots::RootStage::completion;
        QVERIFY2(read[i].note.contains("completion") == added, where);
        QVERIFY2(read[i].note.contains("not confirmed") == !listed.confirmed, where);
    }
}

// The dialog's reader gives back the very doubles, also those without a short decimal form.
void ResultTextTest::copiedPolynomialReadBack()
{
    const std::vector<std::vector<double>> cases = {
        {1, -2, -5, 6},
        {-1, 4.5},
        {0.01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1e10, 0, 0},
        {1.0 / 3, -0.1, 2.0 / 7, 1e-300, -9999999999.999998},
    };
    for (const std::vector<double> &coefficients : cases) {
        const std::vector<Complex> complexCoefficients = realValues(coefficients);
        const QString text
            = copiedPolynomialText(int(coefficients.size()), complexCoefficients.data());
        const polyroots::ParsedPolynomial parsed = polyroots::parsePolynomial(text.toStdString());
        QVERIFY2(parsed.ok(), qPrintable(text + ": " + QString::fromStdString(parsed.message)));
        QCOMPARE(parsed.coefficients.size(), coefficients.size());
        for (std::size_t i = 0; i < coefficients.size(); ++i)
            QVERIFY2(sameBits(parsed.coefficients[i], coefficients[i]), qPrintable(text));
    }
    QCOMPARE(
        copiedPolynomialText(4, realValues({1, -2, -5, 6}).data()), QString("x^3 - 2x^2 - 5x + 6"));
}
