#pragma once
// A printer canvas that prints nothing and records everything: every text with
// its device position and page, and the job's steps in order. Its resolution
// and the width of one character (every character alike, as in a fixed-pitch
// font) are chosen by the test.

#include "platform/core/Canvas.h"

#include <ostream>
#include <string>
#include <vector>

struct PrintedText {
    int Page; // 1 for the first page of the job
    int X;
    int Y;
    QString Text;

    bool operator==(const PrintedText&) const = default;
};

// Readable failures: the text as UTF-8.
inline std::ostream& operator<<(std::ostream& out, const PrintedText& t)
{
    return out << "{page " << t.Page << ", x " << t.X << ", y " << t.Y << ", \""
               << t.Text.toStdString() << "\"}";
}

class RecordingCanvas final : public PrinterCanvas {
public:
    RecordingCanvas(int pixelsPerInch, int characterWidth)
        : pixelsPerInch_(pixelsPerInch)
        , characterWidth_(characterWidth)
    {
    }

    std::vector<PrintedText> Texts;
    // The job's steps in order: "portrait", "begin", "font Courier New bold 12",
    // "new page", "end".
    std::vector<std::string> Steps;
    // Every text measured, in order.
    mutable std::vector<QString> Measured;

    int Pages() const { return page_; }

    void SetPortrait() override { Steps.push_back("portrait"); }
    void BeginDoc() override { Steps.push_back("begin"); }
    void SetFont(const QString& name, bool bold, int pointSize) override
    {
        Steps.push_back("font " + name.toStdString() + (bold ? " bold " : " ") + std::to_string(pointSize));
    }
    void NewPage() override
    {
        Steps.push_back("new page");
        ++page_;
    }
    void EndDoc() override { Steps.push_back("end"); }
    int PixelsPerInch() const override { return pixelsPerInch_; }
    int TextWidth(const QString& text) const override
    {
        Measured.push_back(text);
        return characterWidth_ * static_cast<int>(text.size());
    }
    void TextOut(int x, int y, const QString& text) override { Texts.push_back({page_, x, y, text}); }

private:
    int pixelsPerInch_;
    int characterWidth_;
    int page_ = 1;
};
