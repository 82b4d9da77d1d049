"""The verdict of a check's small cases, shared by the checks' own tests:
a case passes when the check exits 1 exactly when faults are expected and
reports one fault line per expected text, each holding its text."""


def report(results):
    """results: (name, exit code, fault lines, expected texts) per case.
    Prints each failed case and the count; returns the exit status."""
    failed = 0
    for name, code, faults, expected in results:
        ok = code == (1 if expected else 0) and len(faults) == len(expected) and all(
            any(want in fault for fault in faults) for want in expected)
        if not ok:
            failed += 1
            print(f"FAILED {name}: exit {code}, faults {faults}, expected {expected}")
    print(f"{len(results) - failed} of {len(results)} cases as expected")
    return 1 if failed else 0
