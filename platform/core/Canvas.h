#pragma once
// The printed pages draw through this canvas and nothing else, so the page
// layouts need no printer to be tested: a recording canvas stands in for the
// real one and lists every text with its device position and page.
//
// Positions are printer device units with the origin at the top-left corner of
// the printable area; (x, y) is the top-left corner of the text, not its
// baseline. Texts are shown text; a canvas shows a character that would act
// (a tab, a control, a byte cp1252 leaves undefined, decoded) as a visible
// sign of one character's width, never obeyed (IsActingCharacter).

#include <QString>

class PrinterCanvas {
public:
    virtual ~PrinterCanvas() = default;

    // The job, in the order a run uses them: the orientation is fixed before
    // the job begins, the font only after it has begun.
    virtual void SetPortrait() = 0;
    virtual void BeginDoc() = 0;
    virtual void SetFont(const QString& name, bool bold, int pointSize) = 0;
    virtual void NewPage() = 0;
    virtual void EndDoc() = 0;

    // The font's pixels per inch: the printer's vertical resolution.
    virtual int PixelsPerInch() const = 0;
    virtual int TextWidth(const QString& text) const = 0;
    virtual void TextOut(int x, int y, const QString& text) = 0;
};
