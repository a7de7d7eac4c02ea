# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
# The SOAP client (WSDL reading, envelopes, transport) and the eighteen operations.
target_sources(zelto_services PRIVATE
    soap.h soap.cpp
    soapxml.h
    soapenvelope.h soapenvelope.cpp
    wsdl.h wsdl.cpp
    operations.h operations.cpp
    readers.h readers.cpp
)
