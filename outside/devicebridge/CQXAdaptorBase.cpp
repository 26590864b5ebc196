/*
 * Supplies the defaults a centre inherits: empty library names, no work on destruction, successful
 * cleanup.
 */
#include "outside/devicebridge/CQXAdaptorBase.h"

CQXAdaptorBase::~CQXAdaptorBase() = default;

const char* CQXAdaptorBase::GetDllKey() const
{
    return "";
}

const char* CQXAdaptorBase::GetDefDllName() const
{
    return "";
}

void CQXAdaptorBase::OnDestroy() {}

bool CQXAdaptorBase::Cleanup()
{
    return true;
}
