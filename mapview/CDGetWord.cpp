/*
 * Answers every capture request with failure, and GetWordAt also resets its two outputs.
 */
#include "mapview/CDGetWord.h"

bool CDGetWord::Create(QWidget*, int)
{
    return false;
}

bool CDGetWord::Invoke(int, long, long, long)
{
    return false;
}

bool CDGetWord::GetWordAt(long, long, QString& word, long& offset)
{
    word.clear();
    offset = 0;
    return false;
}
