#pragma once
// What a printed PDF says, read back with poppler's pdftotext: the text of
// each page as laid out, and where each word stands.

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

// The standard output of a program that must succeed within a minute.
inline std::string Tool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput()).toStdString();
}

// The PDF's text, one entry per page, as pdftotext lays it out.
inline std::vector<std::string> PdfPages(const std::string& pdf)
{
    const std::string text = Tool("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    std::vector<std::string> pages;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\f', start)) != std::string::npos; start = end + 1)
        pages.push_back(text.substr(start, end - start));
    return pages;
}

struct Word {
    double X;
    double Y;
};

// The top-left corners, in points, of the words on one page of the PDF.
inline std::multimap<std::string, Word> PdfWords(const std::string& pdf, int page)
{
    const QString html = QString::fromStdString(Tool(
        "pdftotext", {"-bbox", "-f", QString::number(page), "-l", QString::number(page), QString::fromStdString(pdf), "-"}));
    static const QRegularExpression word(
        QString::fromLatin1(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re"));
    std::multimap<std::string, Word> words;
    for (auto match = word.globalMatch(html); match.hasNext();) {
        const auto m = match.next();
        words.insert({m.captured(3).toStdString(), {m.captured(1).toDouble(), m.captured(2).toDouble()}});
    }
    return words;
}

inline bool Contains(const std::string& text, const char* utf8)
{
    return text.find(utf8) != std::string::npos;
}

inline bool Matches(const std::string& text, const char* utf8Pattern)
{
    return QRegularExpression(QString::fromUtf8(utf8Pattern)).match(QString::fromStdString(text)).hasMatch();
}
