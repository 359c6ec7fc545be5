#include "readers/ini_save.h"

void IniPrepareSave(IniText* t, IniSave* save, const IniCodePage& cp)
{
    if (t->needsUnicode && t->encoding == INI_ANSI) t->encoding = INI_UTF16LE;
    IniBuildText(t, save->text, &save->layout);
    IniEncode(t->encoding, save->text, save->bytes, cp);
}

void IniSaved(IniText* t, IniSave* save, const IniCodePage& cp)
{
    bool exact = IniEncodingIsExact(t->encoding, cp);
    if (exact && save->layout.exact) {
        t->pool.swap(save->text);
        IniApplyLayout(t, save->layout);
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
