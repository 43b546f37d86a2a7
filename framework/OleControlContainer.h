#pragma once
// Initialisation of the control container, and the conversion of a control's results to the type
// the caller asked for.

#include "AfxTypes.h"

#include <QVariant>

// Initialises the container for this thread; false when it cannot be initialised.
bool AfxOleInit();
void AfxOleTerm(bool justRevoke = false);
bool AfxOleInitialized();
// Lets windows host controls (CWnd::CreateControl).
void AfxEnableControlContainer();
bool AfxControlContainerEnabled();
// Makes the next AfxOleInit fail, as on a system whose libraries are broken (tests).
void AfxSimulateOleInitFailure(bool fail);

// Converts `value` to `vt` the way a variant type change does; raises COleException with
// DISP_E_TYPEMISMATCH when it does not convert. VT_EMPTY and VT_VARIANT return the value unchanged.
QVariant AfxConvertVariant(const QVariant& value, VARTYPE vt);
