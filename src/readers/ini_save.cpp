#include "readers/ini_save.h"

// Whether bytes begin as a UTF-8 or UTF-16 file does.
static bool StartsWithByteOrderMark(const std::string& b)
{
    if (b.size() >= 3 && b.compare(0, 3, "\xEF\xBB\xBF") == 0) return true;
    return b.size() >= 2 && (b.compare(0, 2, "\xFF\xFE") == 0 || b.compare(0, 2, "\xFE\xFF") == 0);
}

void IniPrepareSave(IniText* t, IniSave* save, const IniCodePage& cp)
{
    if (t->needsUnicode && t->encoding == INI_ANSI) t->encoding = INI_UTF16LE;
    // The unchanged sections' text stays in the pool as long as what the
    // pool holds beside the text (values written since, older copies of
    // changed sections) is no more than the text; past that the pool is made
    // the text alone again.
    save->layout.changedOnly = t->liveSize && t->pool.size() <= 2 * t->liveSize;
    IniBuildText(t, save->text, &save->layout);
    IniEncode(t->encoding, save->text, save->bytes, cp);
    // An ANSI text that now begins with what reads as a byte-order mark (the
    // lines above such a line were removed) would read back in another
    // encoding: it is kept as UTF-16 instead, every character as it was.
    if (t->encoding == INI_ANSI && StartsWithByteOrderMark(save->bytes)) {
        t->encoding = INI_UTF16LE;
        IniEncode(t->encoding, save->text, save->bytes, cp);
    }
}

void IniSaved(IniText* t, IniSave* save, const IniCodePage& cp)
{
    bool exact = IniEncodingIsExact(t->encoding, cp);
    if (exact && save->layout.exact) {
        t->liveSize = save->text.size();
        if (save->layout.changedOnly) {
            IniApplyChangedLayout(t, save->text, save->layout);
        } else {
            t->pool.swap(save->text);
            IniApplyLayout(t, save->layout);
        }
        t->needsUnicode = false;
        return;
    }
    int encoding = t->encoding;
    IniClear(t);
    if (exact) t->pool.swap(save->text);
    else IniDecode(t, (const uint8_t*)save->bytes.data(), save->bytes.size(), cp);
    t->encoding = encoding;
    IniParse(t, !save->bytes.empty());
}
