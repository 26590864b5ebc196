/*
 * Edits the change bits and the level, and splits a stored word into the two.
 */
#include "switchfacts/L2ModifedFlags.h"

void L2ModifedFlags::setFlag(int bits)
{
    flagBits |= bits;
    modified = true;
}

void L2ModifedFlags::unsetFlag(int bits)
{
    flagBits &= ~bits;
}

void L2ModifedFlags::setUserEditTag(bool tag)
{
    if (tag)
        flagBits |= UserEditTag;
    else
        flagBits &= ~UserEditTag;
}

void L2ModifedFlags::setFlags(int word)
{
    // The word 0x20000002 gives level 2 and bits 0x20000000.
    userLevel = word & 3;
    flagBits = word & ~3;
}

void L2ModifedFlags::clearFlags()
{
    userLevel = 0;
    flagBits = 0;
}
