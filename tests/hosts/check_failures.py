"""What the host checks share: failures gathered as they are found, and one report at the end."""

FAILURES = []


def fail(message):
    FAILURES.append(message)


def finish(passed):
    """Prints every failure, or the line the test passes on; the exit status to return."""
    if FAILURES:
        print("\n".join("FAIL: " + failure for failure in FAILURES))
        return 1
    print(passed)
    return 0
