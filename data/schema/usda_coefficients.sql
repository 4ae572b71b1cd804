-- USDA rock outlet protection coefficients by standard pipe diameter (inches).
CREATE TABLE USDACOEFF (
    DIA TEXT NOT NULL COLLATE NOCASE PRIMARY KEY,
    A1 TEXT, B1 TEXT, C1 TEXT, D1 TEXT, E1 TEXT,
    A2 TEXT, B2 TEXT, C2 TEXT, D2 TEXT, E2 TEXT
);
