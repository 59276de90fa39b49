// Native paths: the system's bytes of a path and Qt's text of it.
#include "platform/core/NativeBytes.h"
#include "support/Recorders.h"

#include <gtest/gtest.h>
#include <string>

TEST(NativePath, EveryByteOfAPathSurvivesAndValidUtf8IsText)
{
    struct Case {
        const char* what;
        std::string bytes;
        QString text;
    };
    const Case cases[] = {
        {"UTF-8", "/daten/\xC5\x81\xC3\xB3\x64\xC5\xBA", U("/daten/Łódź")},
        {"Latin-1", "/daten/M\xFCller", U("/daten/M") + QChar(0xDCFC) + U("ller")},
        {"an overlong sequence", "\xC0\xAF", QString(QChar(0xDCC0)) + QChar(0xDCAF)},
        {"an encoded surrogate", "\xED\xB3\xBC", QString(QChar(0xDCED)) + QChar(0xDCB3) + QChar(0xDCBC)},
        {"a sequence cut short", "a\xE2\x82", U("a") + QChar(0xDCE2) + QChar(0xDC82)},
        {"outside the BMP", "\xF0\x9F\x98\x80", U("😀")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DecodeNativeBytes(c.bytes), c.text);
        EXPECT_EQ(EncodeNativeBytes(c.text), c.bytes);
    }
    std::string everyByte;
    for (int b = 1; b < 256; ++b)
        everyByte += static_cast<char>(b);
    EXPECT_EQ(EncodeNativeBytes(DecodeNativeBytes(everyByte)), everyByte);
}
